#include "model/EditingProject.h"

#include <gtest/gtest.h>

using namespace vido;

namespace {

VoiceoverClip clip(double start, double length, QList<TranscriptWord> words = {})
{
    return VoiceoverClip{.id = Uuid::create(),
                         .audioID = Uuid::create(),
                         .start = start,
                         .length = length,
                         .duration = length,
                         .words = std::move(words)};
}

TranscriptWord word(const char* text, double start, double end)
{
    return TranscriptWord::recognized(QString::fromUtf8(text), {start, end});
}

QStringList texts(const QList<TranscriptWord>& words)
{
    QStringList result;
    for (const TranscriptWord& w : words)
        result.append(w.text());
    return result;
}

} // namespace

TEST(ProjectVoiceover, RangesAreSortedWithoutEmptyClipsOrMerging)
{
    EditingProject project;
    EXPECT_TRUE(project.voiceoverRanges().isEmpty());
    project.voiceovers = QList<VoiceoverClip>{clip(20, 5), clip(5, 3), clip(7, 0), clip(6, 4), clip(5, 1)};
    EXPECT_EQ(project.voiceoverRanges(), (QList<SpeechSpan>{{5, 8}, {5, 6}, {6, 10}, {20, 25}}));
}

TEST(ProjectVoiceover, CaptionedVoiceoverReplacesTheWordsUnderItsClips)
{
    EditingProject project;
    project.transcript = QList<TranscriptWord>{word("später", 30, 31), word("vorher", 1, 2), word("unter", 10.5, 11),
                                               word("endet", 9, 10), word("beginnt", 14, 15), word("hält", 19.5, 20.5)};
    project.voiceovers = QList<VoiceoverClip>{clip(10, 4, {word("Eins", 0, 1), word("Zwei", 1, 4)}), clip(20, 0)};

    struct Case {
        const char* name;
        std::optional<bool> captions;
        QStringList expected;
    };
    const Case cases[] = {
        {"absent: the transcript alone, sorted", std::nullopt, {"vorher", "endet", "unter", "beginnt", "hält", "später"}},
        {"off", false, {"vorher", "endet", "unter", "beginnt", "hält", "später"}},
        // Words touching a window stay; a clip of length 0 still hides the
        // word that strictly holds its start.
        {"on", true, {"vorher", "endet", "Eins", "Zwei", "beginnt", "später"}},
    };
    for (const Case& c : cases) {
        project.voiceoverCaptions = c.captions;
        EXPECT_EQ(texts(project.voiceoverCaptionWords()), c.expected) << c.name;
    }
    const QList<TranscriptWord> words = project.voiceoverCaptionWords();
    EXPECT_EQ(words[2].span.start, 10);
    EXPECT_EQ(words[3].span.end, 14);
}

TEST(ProjectVoiceover, HasCaptionWordsFromTheTranscriptOrCaptionedClips)
{
    struct Case {
        const char* name;
        std::optional<QList<TranscriptWord>> transcript;
        std::optional<bool> captions;
        std::optional<QList<VoiceoverClip>> clips;
        bool expected;
    };
    const QList<VoiceoverClip> spoken{clip(0, 1), clip(5, 1, {word("draußen", 3, 4)})};
    const Case cases[] = {
        {"nothing", std::nullopt, std::nullopt, std::nullopt, false},
        {"a transcript", QList<TranscriptWord>{word("Hallo", 0, 1)}, false, std::nullopt, true},
        {"captions absent", QList<TranscriptWord>{}, std::nullopt, spoken, false},
        {"captions on, no clips", QList<TranscriptWord>{}, true, QList<VoiceoverClip>{}, false},
        {"captions on, clips without words", std::nullopt, true, QList<VoiceoverClip>{clip(0, 1)}, false},
        // Words outside the window still count.
        {"captions on, words", QList<TranscriptWord>{}, true, spoken, true},
    };
    for (const Case& c : cases) {
        EditingProject project;
        project.transcript = c.transcript;
        project.voiceoverCaptions = c.captions;
        project.voiceovers = c.clips;
        EXPECT_EQ(project.hasCaptionWords(), c.expected) << c.name;
    }
}
