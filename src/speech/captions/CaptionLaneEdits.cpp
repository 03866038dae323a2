#include "speech/captions/CaptionLaneEdits.h"

#include "model/EditingProject.h"
#include "render/timing/CursorTiming.h"
#include "speech/captions/CaptionEdits.h"

#include <cmath>

namespace vido::captionLaneEdits {

namespace {

// How close to a cue's start or end a split may lie, in output seconds.
constexpr double splitMargin = 0.7;

const TranscriptWord* captionWord(const EditingProject& project, const Uuid& id)
{
    if (!project.transcript)
        return nullptr;
    for (const TranscriptWord& word : *project.transcript) {
        if (word.id == id)
            return &word;
    }
    return nullptr;
}

} // namespace

double dragTarget(double anchor, double dx, double duration, double width)
{
    const double target = anchor + dx * duration / std::max(width, 1.0);
    return std::max(std::min(target, duration), 0.0);
}

std::optional<CaptionOverride> edge(const EditingProject& project, const CaptionCue& cue, bool start, double target)
{
    const QList<Uuid> ids = cue.wordIDs();
    if (ids.isEmpty())
        return std::nullopt;
    const Uuid& id = start ? ids.front() : ids.back();
    const TranscriptWord* word = captionWord(project, id);
    if (!word)
        return std::nullopt;
    return CaptionOverride{start ? CaptionOverride::Kind::leading : CaptionOverride::Kind::trailing,
                           {id},
                           std::nullopt,
                           target - (start ? word->span.start : word->span.end)};
}

std::optional<CaptionOverride> split(const EditingProject& project, const CaptionCue& cue, const CursorTiming& timing,
                                     double position)
{
    const std::optional<double> t = timing.outputTime(position, false);
    const double low = cue.start + splitMargin;
    const double high = cue.end - splitMargin;
    if (!t || *t < low || *t > high)
        return std::nullopt;
    std::optional<qsizetype> best;
    for (qsizetype i = 0; i + 1 < cue.words.size(); ++i) {
        const CaptionCue::Word& after = cue.words[i + 1];
        if (cue.words[i].id == after.id || after.start < low || after.start > high)
            continue;
        // Strictly nearer only: on a tie the earlier boundary stays.
        if (!best || std::abs(after.start - *t) < std::abs(cue.words[*best + 1].start - *t))
            best = i;
    }
    if (!best)
        return std::nullopt;
    const TranscriptWord* word = captionWord(project, cue.words[*best + 1].id);
    if (!word)
        return std::nullopt;
    return CaptionOverride{CaptionOverride::Kind::split,
                           {cue.words[*best].id, cue.words[*best + 1].id},
                           std::nullopt,
                           position - word->span.start};
}

std::optional<CaptionCue> next(const QList<CaptionCue>& cues, const CaptionCue& cue)
{
    const QString id = cue.id();
    for (qsizetype i = 0; i < cues.size(); ++i) {
        if (cues[i].id() == id)
            return i + 1 < cues.size() ? std::optional(cues[i + 1]) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<CaptionOverride> merge(const CaptionCue& cue, const CaptionCue& next, double aspectRatio)
{
    if (!cue.canMerge(next, aspectRatio))
        return std::nullopt;
    QList<Uuid> ids = cue.wordIDs();
    for (const Uuid& id : next.wordIDs()) {
        if (!ids.contains(id))
            ids.append(id);
    }
    return CaptionOverride{CaptionOverride::Kind::merge, ids, std::nullopt, std::nullopt};
}

bool editTranslation(EditingProject& project, const QString& language, const CaptionCue& cue,
                     const std::optional<QString>& text, const QList<CaptionCue>& cues)
{
    if (!project.captionTranslations)
        return false;
    for (CaptionTranslation& translation : *project.captionTranslations) {
        if (translation.language != language)
            continue;
        // The project operations work on a scratch project holding the translation's overrides.
        EditingProject scratch;
        scratch.captionOverrides = translation.overrides;
        resetCaptions(scratch, cue);
        if (text)
            setCaptionText(scratch, *text, cue, CaptionTimeline{cues});
        translation.overrides = scratch.captionOverrides.value_or(QList<CaptionOverride>());
        return true;
    }
    return false;
}

} // namespace vido::captionLaneEdits
