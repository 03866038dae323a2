#include "speech/captions/CaptionTimeline.h"

#include "base/Graphemes.h"
#include "model/types/TranscriptWord.h"
#include "render/timing/CursorTiming.h"
#include "speech/captions/CaptionRun.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

using Kind = CaptionOverride::Kind;

constexpr double sectionGap = 0.00002;
constexpr double spedUp = 1.00001;

// A stretch of output during which the source plays without a cut.
struct Section {
    double start = 0;
    double end = 0;
    double sourceStart = 0;
    double sourceEnd = 0;
    std::optional<double> precedingEnd;
};

// The builder's view of the active overrides, keyed by word.
struct OverrideTables {
    QHash<Uuid, QString> replacements;
    QHash<Uuid, double> leading;
    QHash<Uuid, double> trailing;
    CaptionTimeline::Pairs splits;
    CaptionTimeline::Pairs merges;
    QHash<Uuid, QHash<Uuid, double>> splitOffsets;
};

// One caption group: words [begin, end) of its section, the second line from `second`.
struct Group {
    qsizetype begin = 0;
    qsizetype second = 0;
    qsizetype end = 0;
};

QList<Section> sectionsOf(const CursorTiming& timing)
{
    const QList<CursorTiming::Stretch>& stretches = timing.stretches();
    if (stretches.isEmpty())
        return {{0, timing.duration(), timing.start(), timing.start() + timing.duration(), std::nullopt}};
    QList<Section> sections;
    Section open{0, 0, stretches.front().sourceStart, 0, std::nullopt};
    double runningEnd = stretches.front().sourceEnd;
    std::optional<double> closedEnd;
    for (qsizetype i = 1; i < stretches.size(); ++i) {
        const CursorTiming::Stretch& stretch = stretches[i];
        if (stretch.sourceStart - runningEnd > sectionGap) {
            open.end = stretch.at - timing.start();
            open.sourceEnd = runningEnd;
            open.precedingEnd = closedEnd;
            sections.append(open);
            closedEnd = runningEnd;
            open = {stretch.at - timing.start(), 0, stretch.sourceStart, 0, std::nullopt};
        }
        runningEnd = stretch.sourceEnd;
    }
    open.end = timing.duration();
    open.sourceEnd = runningEnd;
    open.precedingEnd = closedEnd;
    sections.append(open);
    return sections;
}

bool overlaps(const TranscriptWord& word, const Section& section)
{
    return word.span.start < section.sourceEnd && section.sourceStart < word.span.end
        && std::max(section.sourceStart, word.span.start) < std::min(word.span.end, section.sourceEnd)
        && (!section.precedingEnd || word.span.start >= *section.precedingEnd);
}

OverrideTables tablesOf(const QList<CaptionOverride>& active)
{
    OverrideTables tables;
    for (const CaptionOverride& override_ : active) {
        const QList<Uuid>& ids = override_.words;
        if (ids.isEmpty())
            continue;
        switch (override_.kind) {
        case Kind::text: {
            const QList<QString> texts = override_.replacements.value_or(QList<QString>());
            for (qsizetype i = 0; i < std::min(ids.size(), texts.size()); ++i)
                tables.replacements.insert(ids[i], texts[i]);
            break;
        }
        case Kind::leading:
        case Kind::trailing: {
            QHash<Uuid, double>& table = override_.kind == Kind::leading ? tables.leading : tables.trailing;
            if (override_.relativeOffset)
                table.insert(ids.front(), *override_.relativeOffset);
            else
                table.remove(ids.front());
            break;
        }
        case Kind::split:
            for (qsizetype i = 1; i < ids.size(); ++i) {
                tables.merges[ids[i - 1]].remove(ids[i]);
                tables.splits[ids[i - 1]].insert(ids[i]);
                if (override_.relativeOffset)
                    tables.splitOffsets[ids[i - 1]].insert(ids[i], *override_.relativeOffset);
                else
                    tables.splitOffsets[ids[i - 1]].remove(ids[i]);
            }
            break;
        case Kind::merge:
            for (qsizetype i = 1; i < ids.size(); ++i) {
                tables.splits[ids[i - 1]].remove(ids[i]);
                tables.splitOffsets[ids[i - 1]].remove(ids[i]);
                tables.merges[ids[i - 1]].insert(ids[i]);
            }
            break;
        }
    }
    return tables;
}

// The displayed parts of `word` within `section`: its text cut at white space
// and every token into chunks of at most `perLine` characters, sharing the
// word's time equally.
void appendParts(CaptionTimeline::Words& out, const TranscriptWord& word, const Section& section,
                 const CursorTiming& timing, const OverrideTables& tables, int perLine)
{
    const double lo = std::max(section.sourceStart, word.span.start);
    const double hi = std::min(word.span.end, section.sourceEnd);
    const double start = timing.outputTime(lo, true).value_or(section.start);
    const double end = word.span.end >= section.sourceEnd ? section.end : timing.outputTime(hi, true).value_or(section.end);
    const auto replacement = tables.replacements.constFind(word.id);
    const QString text = replacement != tables.replacements.cend() ? *replacement : word.text();

    QList<std::pair<QString, bool>> chunks;
    for (const QString& token : captions::tokens(text)) {
        // A token of no more code units than a line holds needs no cut.
        QString rest = token;
        if (rest.size() <= perLine) {
            chunks.append({rest, false});
            continue;
        }
        while (!rest.isEmpty()) {
            const QString chunk = firstGraphemes(rest, perLine);
            rest = rest.mid(chunk.size());
            chunks.append({chunk, !rest.isEmpty()});
        }
    }
    const double m = double(chunks.size());
    for (qsizetype i = 0; i < chunks.size(); ++i)
        out.append({word.id, int(i), chunks[i].first, start + double(i) / m * (end - start),
                    start + double(i + 1) / m * (end - start), chunks[i].second});
}

// Groups beyond the section's budget are first merged with the group before
// where the lines allow; neither span nor reading time is checked here.
QList<Group> mergedGroups(const QList<Group>& groups, const CaptionTimeline::Words& words,
                          const QList<captions::RunWord>& measures, int perLine, const CaptionTimeline::Pairs& splits)
{
    QList<Group> result;
    for (const Group& group : groups) {
        if (result.isEmpty() || result.back().begin == result.back().end || group.begin == group.end
            || captions::holds(splits, words[result.back().end - 1].id, words[group.begin].id)) {
            result.append(group);
            continue;
        }
        const auto second = captions::secondLineStart(words, measures, result.back().begin, group.end, perLine);
        if (!second)
            result.append(group);
        else
            result.back() = {result.back().begin, *second, group.end};
    }
    return result;
}

std::optional<double> sourceOffset(const QHash<Uuid, double>& table, const Uuid& id)
{
    const auto found = table.constFind(id);
    return found != table.cend() ? std::optional<double>(*found) : std::nullopt;
}

} // namespace

int CaptionTimeline::charactersPerLine(double aspectRatio)
{
    if (aspectRatio < 0.93)
        return 24;
    if (aspectRatio < 1.25)
        return 32;
    return 42;
}

std::optional<CaptionTimeline::Lines> CaptionTimeline::lineLayout(const Words& words, int charactersPerLine)
{
    const QList<captions::RunWord> measures = captions::measure(words);
    const auto second = captions::secondLineStart(words, measures, 0, words.size(), charactersPerLine);
    if (!second)
        return std::nullopt;
    return captions::linesOf(words, 0, *second, words.size());
}

qsizetype CaptionTimeline::groupEnd(const Words& words, qsizetype start, int charactersPerLine, bool fast,
                                    const Pairs& splits, const Pairs& merges, double sectionEnd)
{
    return captions::groupEnd(words, captions::measure(words), start, charactersPerLine, fast, splits, merges,
                              sectionEnd);
}

const QSet<QString>& CaptionTimeline::noBreakWords()
{
    static const QSet<QString> words{"der", "die", "das", "ein", "eine", "the", "a",
                                     "an",  "le",  "la",  "les", "un",  "une", "des"};
    return words;
}

std::optional<qsizetype> CaptionTimeline::cueIndex(double t) const
{
    const auto after = std::upper_bound(cues.cbegin(), cues.cend(), t,
                                        [](double time, const CaptionCue& cue) { return time < cue.start; });
    if (after == cues.cbegin() || !(t < (after - 1)->end))
        return std::nullopt;
    return (after - 1) - cues.cbegin();
}

CaptionTimeline CaptionTimeline::build(const QList<TranscriptWord>& words, const CursorTiming& timing,
                                       const QList<CaptionEdgeEdit>& edges, const QList<CaptionOverride>& overrides,
                                       double aspectRatio)
{
    CaptionTimeline timeline;
    const int perLine = charactersPerLine(aspectRatio);
    const QList<Section> sections = sectionsOf(timing);

    QList<TranscriptWord> eligible;
    for (const TranscriptWord& word : words) {
        if (std::isfinite(word.span.start) && std::isfinite(word.span.end) && word.span.start < word.span.end)
            eligible.append(word);
    }
    std::stable_sort(eligible.begin(), eligible.end(),
                     [](const TranscriptWord& a, const TranscriptWord& b) { return a.span.start < b.span.start; });

    // The words of each section, as ranges of `eligible`.
    QSet<Uuid> visible;
    QList<QList<qsizetype>> sectionWords;
    for (const Section& section : sections) {
        QList<qsizetype> indices;
        auto from = eligible.cbegin();
        if (section.precedingEnd)
            from = std::lower_bound(eligible.cbegin(), eligible.cend(), *section.precedingEnd,
                                    [](const TranscriptWord& w, double t) { return w.span.start < t; });
        for (auto it = from; it != eligible.cend() && it->span.start < section.sourceEnd; ++it) {
            if (overlaps(*it, section)) {
                indices.append(it - eligible.cbegin());
                visible.insert(it->id);
            }
        }
        sectionWords.append(indices);
    }

    QList<CaptionOverride> active;
    for (const CaptionOverride& override_ : overrides) {
        const bool allVisible = std::all_of(override_.words.cbegin(), override_.words.cend(),
                                            [&](const Uuid& id) { return visible.contains(id); });
        if (!allVisible)
            ++timeline.expiredOverrides;
        if (override_.kind == Kind::text || allVisible)
            active.append(override_);
    }
    const OverrideTables tables = tablesOf(active);

    QHash<Uuid, SpeechSpan> spans;
    for (const TranscriptWord& word : eligible)
        spans.emplace(word.id, word.span);

    for (qsizetype s = 0; s < sections.size(); ++s) {
        const Section& section = sections[s];
        Words captionWords;
        for (qsizetype index : sectionWords[s])
            appendParts(captionWords, eligible[index], section, timing, tables, perLine);
        const QList<captions::RunWord> measures = captions::measure(captionWords);

        QList<std::pair<double, double>> fastStretches;
        for (const CursorTiming::Stretch& stretch : timing.stretches()) {
            if (stretch.rate > spedUp && stretch.sourceStart < section.sourceEnd && section.sourceStart < stretch.sourceEnd) {
                const double from = stretch.at - timing.start();
                fastStretches.append({from, from + (stretch.sourceEnd - stretch.sourceStart) / stretch.rate});
            }
        }

        QList<Group> groups;
        for (qsizetype i = 0; i < captionWords.size();) {
            const double at = captionWords[i].start;
            const bool fast = std::any_of(fastStretches.cbegin(), fastStretches.cend(),
                                          [&](const auto& r) { return r.first <= at && at < r.second; });
            const qsizetype e = captions::groupEnd(captionWords, measures, i, perLine, fast, tables.splits,
                                                   tables.merges, section.end);
            groups.append({i, captions::secondLineStart(captionWords, measures, i, e, perLine).value_or(e), e});
            i = e;
        }

        const qsizetype budget = std::max<qsizetype>(0, qsizetype(std::floor((section.end - section.start + 0.000001) / captions::shortestCue)));
        if (budget >= 1 && groups.size() > budget)
            groups = mergedGroups(groups, captionWords, measures, perLine, tables.splits);
        if (groups.size() > budget) {
            timeline.omittedGroups += int(groups.size() - budget);
            groups.resize(budget);
        }

        // First times: each group keeps 0.7 s for every later one of its section.
        const qsizetype count = groups.size();
        for (qsizetype k = 0; k < count; ++k) {
            const Group& group = groups[k];
            CaptionCue cue;
            cue.words = captionWords.mid(group.begin, group.end - group.begin);
            cue.lines = captions::linesOf(captionWords, group.begin, group.second, group.end);
            cue.section = section.sourceStart;
            cue.sectionStart = section.start;
            cue.sectionEnd = section.end;
            const double lower = timeline.cues.isEmpty() ? section.start : std::max(timeline.cues.back().end, section.start);
            const double next = k + 1 < count ? captionWords[groups[k + 1].begin].start : section.end;
            const double upper = std::min(std::max(next, lower + captions::shortestCue), section.end - captions::shortestCue * double(count - k - 1));
            const double read = double(cue.characterCount()) / captions::readingSpeed;
            const double duration = std::max(captions::shortestCue, std::min(std::max(read, captions::shortestReading), upper - lower));
            // A cue never shows before its first word: after a cut that word
            // may come well after the section's start, and the reading time is
            // given at the end instead, up to the next group.
            cue.start = std::max(lower, std::min(cue.words.front().start, upper - captions::shortestCue));
            cue.end = std::min({std::max(cue.start + duration, cue.words.back().end), cue.start + captions::longestCue, upper});
            timeline.cues.append(cue);
        }
    }

    // Manual edges, written at once so that later cues see them.
    QList<CaptionCue>& cues = timeline.cues;
    for (qsizetype k = 0; k < cues.size(); ++k) {
        CaptionCue& cue = cues[k];
        const QList<Uuid> ids = cue.wordIDs();
        std::optional<double> wantedStart;
        std::optional<double> wantedEnd;
        for (const Uuid& id : ids) {
            const auto offset = sourceOffset(tables.leading, id);
            if (offset) {
                if (spans.contains(id))
                    wantedStart = *offset + spans.value(id).start;
                break;
            }
        }
        for (auto id = ids.crbegin(); id != ids.crend(); ++id) {
            const auto offset = sourceOffset(tables.trailing, *id);
            if (offset) {
                if (spans.contains(*id))
                    wantedEnd = *offset + spans.value(*id).end;
                break;
            }
        }
        const CaptionCue::Word& first = cue.words.front();
        const auto edge = std::find_if(edges.crbegin(), edges.crend(), [&](const CaptionEdgeEdit& e) {
            return e.word == first.id && e.part == first.part;
        });
        if (edge != edges.crend()) {
            if (!wantedStart)
                wantedStart = edge->start;
            if (!wantedEnd)
                wantedEnd = edge->end;
        }
        if (!wantedStart && !wantedEnd)
            continue;
        const double lower = k == 0 ? cue.sectionStart : std::max(cue.sectionStart, cues[k - 1].end);
        const double upper = k + 1 == cues.size() ? cue.sectionEnd : std::min(cue.sectionEnd, cues[k + 1].start);
        const double minDuration = std::min(std::max(double(cue.characterCount()) / captions::readingSpeed, captions::shortestReading), upper - lower);
        if (minDuration < captions::shortestCue - 0.000001)
            continue;
        const double s = wantedStart ? timing.outputTime(*wantedStart, true).value_or(cue.start) : cue.start;
        const double e = wantedEnd ? timing.outputTime(*wantedEnd, true).value_or(cue.end) : cue.end;
        cue.start = std::min(std::max({s, lower, e - captions::longestCue}), upper - minDuration);
        cue.end = std::max(std::min({e, cue.start + captions::longestCue, upper}), cue.start + minDuration);
    }

    // Split boundaries moved by the user, within the limits of both cues.
    for (qsizetype k = 1; k < cues.size(); ++k) {
        CaptionCue& prev = cues[k - 1];
        CaptionCue& next = cues[k];
        if (prev.section != next.section)
            continue;
        const Uuid& a = prev.words.back().id;
        const Uuid& b = next.words.front().id;
        if (tables.trailing.contains(a) || tables.leading.contains(b))
            continue;
        const auto offsets = tables.splitOffsets.constFind(a);
        if (offsets == tables.splitOffsets.cend() || !offsets->contains(b) || !spans.contains(b))
            continue;
        const auto m = timing.outputTime(offsets->value(b) + spans.value(b).start, true);
        if (!m)
            continue;
        const double lo = std::max(prev.start + captions::shortestCue, next.end - captions::longestCue);
        const double hi = std::min(next.end - captions::shortestCue, prev.start + captions::longestCue);
        if (lo > hi)
            continue;
        const double boundary = std::min(std::max(*m, lo), hi);
        prev.end = boundary;
        next.start = boundary;
    }
    return timeline;
}

} // namespace vido
