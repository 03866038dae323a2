#include "model/EditingProject.h"
#include "model/SortByStart.h"

#include <algorithm>

namespace vido {

namespace {

const QList<VoiceoverClip>& clipsOf(const EditingProject& project)
{
    static const QList<VoiceoverClip> none;
    return project.voiceovers ? *project.voiceovers : none;
}

void sortWordsByStart(QList<TranscriptWord>& words)
{
    std::stable_sort(words.begin(), words.end(),
                     [](const TranscriptWord& a, const TranscriptWord& b) { return a.span.start < b.span.start; });
}

} // namespace

QList<SpeechSpan> EditingProject::voiceoverRanges() const
{
    QList<SpeechSpan> ranges;
    for (const VoiceoverClip& clip : clipsOf(*this)) {
        if (clip.length > 0)
            ranges.append({clip.start, clip.end()});
    }
    sortByStart(ranges);
    return ranges;
}

QList<TranscriptWord> EditingProject::voiceoverCaptionWords() const
{
    const bool captioned = voiceoverCaptions.value_or(false);
    const QList<VoiceoverClip>& clips = clipsOf(*this);
    QList<TranscriptWord> words;
    for (const TranscriptWord& word : transcript.value_or(QList<TranscriptWord>())) {
        // Touching a clip's window at an edge is no overlap; a clip of length
        // 0 still hides a word that strictly holds its start.
        const bool spoken = captioned && std::any_of(clips.begin(), clips.end(), [&](const VoiceoverClip& clip) {
            return word.span.start < clip.end() && clip.start < word.span.end;
        });
        if (!spoken)
            words.append(word);
    }
    if (captioned) {
        for (const VoiceoverClip& clip : clips)
            words.append(clip.captionWords());
    }
    sortWordsByStart(words);
    return words;
}

bool EditingProject::hasCaptionWords() const
{
    if (transcript && !transcript->isEmpty())
        return true;
    if (!voiceoverCaptions.value_or(false))
        return false;
    const QList<VoiceoverClip>& clips = clipsOf(*this);
    return std::any_of(clips.begin(), clips.end(), [](const VoiceoverClip& clip) { return !clip.words.isEmpty(); });
}

} // namespace vido
