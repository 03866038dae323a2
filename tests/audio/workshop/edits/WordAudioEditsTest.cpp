#include "audio/workshop/edits/WordAudioEdits.h"

#include "audio/workshop/edits/AudioFacet.h"
#include "editor/session/EditorSession.h"

#include <gtest/gtest.h>

namespace vido::test {
namespace {

TranscriptWord word(const char* text, double start, double end)
{
    return TranscriptWord::recognized(QString::fromUtf8(text), {start, end});
}

struct WordAudio : ::testing::Test {
    EditorSession session;
    QList<TranscriptWord> words = {word("eins", 1.0, 1.4), word("zwei", 1.5, 1.9), word("leer", 2.0, 2.0)};

    WordAudio()
    {
        session.setUrl(QStringLiteral("/projects/Demo.btlive/recording.mp4"));
        session.setDuration(10);
        EditingProject project;
        project.transcript = words;
        project.transcriptTrack = 1;
        session.setProject(project);
    }

    QList<AudioRegionEdit> regions() const { return session.project().trackEdits(QStringLiteral("recording-1")).regions; }
};

TEST_F(WordAudio, EachPressAddsOneRegionPerWordInOneStep)
{
    const qsizetype steps = session.undoStack().size();
    editWordAudio(session, {words[0], words[2]}, false, false, -6);
    editWordAudio(session, {words[0]}, false, false, -6);
    editWordAudio(session, {words[1]}, true, false, 0);
    const QList<AudioRegionEdit> added = regions();
    ASSERT_EQ(added.size(), 3);
    EXPECT_EQ(session.undoStack().size(), steps + 3);
    for (int i : {0, 1}) {
        EXPECT_EQ(added[i].wordGainDB, -6.0);
        EXPECT_EQ(added[i].fadeIn, 0.01);
        EXPECT_EQ(added[i].wordIDs, QList<Uuid>{words[0].id});
        EXPECT_FALSE(added[i].mute);
    }
    EXPECT_NE(added[0].id, added[1].id);
    EXPECT_TRUE(added[2].mute);
    EXPECT_FALSE(added[2].wordGainDB);
    EXPECT_EQ(added[2].fadeOut, 0.0);
    EXPECT_EQ(std::pair(added[2].start, added[2].end), std::pair(1.5, 1.9));
}

TEST_F(WordAudio, RoomToneFillNeedsARoomToneAndASpan)
{
    editWordAudio(session, {words[0]}, false, true, 0);
    EXPECT_TRUE(regions().isEmpty());
    AudioTrackEdits edits = session.project().trackEdits(QStringLiteral("recording-1"));
    edits.roomTone = AudioRoomTone{5, 6};
    AudioFacet(session).setTrackEdits(edits, QStringLiteral("recording-1"));
    editWordAudio(session, {words[2]}, false, true, 0);
    EXPECT_TRUE(regions().isEmpty());
    editWordAudio(session, {words[0]}, false, true, 0);
    ASSERT_EQ(regions().size(), 1);
    EXPECT_EQ(regions()[0].fillRoomTone, true);
    EXPECT_EQ(regions()[0].fadeIn, 0.0);
}

TEST_F(WordAudio, SofteningTiesTheMostOverlappingWord)
{
    const qsizetype steps = session.undoStack().size();
    // Overlaps: 0.1 s with "eins", 0.2 s with "zwei"; then a sound between
    // the words; then an empty span.
    softenFillerRanges(session, {{1.3, 1.7}, {1.41, 1.49}, {3, 3}, {1.39, 1.52}});
    const QList<AudioRegionEdit> added = regions();
    ASSERT_EQ(added.size(), 3);
    EXPECT_EQ(session.undoStack().size(), steps + 1);
    EXPECT_EQ(added[0].wordIDs, QList<Uuid>{words[1].id});
    EXPECT_EQ(added[0].wordGainDB, -15.0);
    EXPECT_EQ(added[0].fadeIn, 0.012);
    EXPECT_FALSE(added[1].wordIDs);
    // 0.01 and 0.02 s of overlap: neither reaches 25 ms.
    EXPECT_FALSE(added[2].wordIDs);
}

} // namespace
} // namespace vido::test
