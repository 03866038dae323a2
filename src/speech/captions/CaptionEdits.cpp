#include "speech/captions/CaptionEdits.h"

#include "model/EditingProject.h"
#include "speech/captions/CaptionRun.h"

namespace vido {

namespace {

// The parts of word `id` that the cues before (or after) cue `index` show in its section.
CaptionTimeline::Words neighbouringParts(const CaptionTimeline& timeline, qsizetype index, const Uuid& id, bool before)
{
    CaptionTimeline::Words parts;
    const CaptionCue& cue = timeline.cues[index];
    for (qsizetype k = before ? 0 : index + 1; k < (before ? index : timeline.cues.size()); ++k) {
        if (timeline.cues[k].section != cue.section)
            continue;
        for (const CaptionCue::Word& word : timeline.cues[k].words) {
            if (word.id == id)
                parts.append(word);
        }
    }
    return parts;
}

QString joined(const QString& first, bool continues, const QString& second)
{
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    return continues ? first + second : first + QLatin1Char(' ') + second;
}

} // namespace

CaptionTimeline transcriptCaptionTimeline(const EditingProject& project, const CursorTiming& timing,
                                          double aspectRatio)
{
    return CaptionTimeline::build(project.voiceoverCaptionWords(), timing,
                                  project.captionEdges.value_or(QList<CaptionEdgeEdit>()),
                                  project.captionOverrides.value_or(QList<CaptionOverride>()), aspectRatio);
}

void setCaptionText(EditingProject& project, const QString& text, const CaptionCue& cue,
                    const CaptionTimeline& timeline)
{
    const QStringList tokens = captions::tokens(text);
    const QList<Uuid> ids = cue.wordIDs();
    if (ids.isEmpty())
        return;
    const qsizetype t = tokens.size();
    QList<QString> replacements;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const qsizetype from = std::min(i, t);
        const qsizetype to = i + 1 == ids.size() ? t : std::min(i + 1, t);
        replacements.append(tokens.mid(from, to - from).join(QLatin1Char(' ')));
    }

    // The replacement stands for the whole transcript word, so parts of the
    // first and last word shown by the neighbouring cues are kept.
    const auto index = std::find_if(timeline.cues.cbegin(), timeline.cues.cend(),
                                    [&](const CaptionCue& c) { return c.id() == cue.id(); });
    if (index != timeline.cues.cend()) {
        const qsizetype k = index - timeline.cues.cbegin();
        const CaptionTimeline::Words earlier = neighbouringParts(timeline, k, ids.front(), true);
        if (!earlier.isEmpty())
            replacements.front() = joined(readingText(earlier), earlier.back().continues, replacements.front());
        const CaptionTimeline::Words later = neighbouringParts(timeline, k, ids.back(), false);
        if (!later.isEmpty())
            replacements.back() = joined(replacements.back(), cue.words.back().continues, readingText(later));
    }
    storeCaptionOverride(project.captionOverrides,
                         {CaptionOverride::Kind::text, ids, std::move(replacements), std::nullopt});
}

void resetCaptions(EditingProject& project, const CaptionCue& cue)
{
    const QList<Uuid> ids = cue.wordIDs();
    const QSet<Uuid> words(ids.cbegin(), ids.cend());
    if (project.captionOverrides) {
        QList<CaptionOverride> kept;
        for (const CaptionOverride& override_ : *project.captionOverrides) {
            if (auto rest = override_.removing(words))
                kept.append(std::move(*rest));
        }
        project.captionOverrides = std::move(kept);
    }
    if (project.captionEdges)
        project.captionEdges->removeIf([&](const CaptionEdgeEdit& edge) { return words.contains(edge.word); });
}

} // namespace vido
