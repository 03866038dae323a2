#include "audio/workshop/edits/RoomToneEdits.h"

#include "audio/session/AudioAnalysisPart.h"
#include "editor/session/EditorSession.h"
#include "editor/session/SessionFacet.h"

#include <gtest/gtest.h>

namespace vido::test {
namespace {

using Pause = AudioOverview::Pause;

// A session with a ten-second movie whose overview holds `pauses`, with the
// given levels per 0.1 s bin.
struct RoomTone : ::testing::Test {
    EditorSession session;

    RoomTone()
    {
        session.setUrl(QStringLiteral("/projects/Demo.btlive/recording.mp4"));
        session.setDuration(10);
    }

    void overview(const QList<Pause>& pauses, const QList<float>& levels = {})
    {
        AudioOverview value;
        value.pauses = pauses;
        value.levels = levels;
        value.interval = 0.1;
        AudioAnalysisFacet(session).analysis().setAudioOverview(value);
    }

    QList<AudioRegionEdit> regions(const QString& key = QStringLiteral("recording-0")) const
    {
        return session.project().trackEdits(key).regions;
    }
};

TEST_F(RoomTone, TheQuietestLongEnoughPauseWins)
{
    // Bins 0…9 of one second: levels 0.5 everywhere, 0.1 in the second and
    // the fourth pause.
    QList<float> levels(100, 0.5f);
    for (int i = 40; i < 50; ++i)
        levels[i] = 0.1f;
    for (int i = 70; i < 80; ++i)
        levels[i] = 0.1f;
    const struct {
        const char* name;
        QList<Pause> pauses;
        QList<float> levels;
        std::optional<AudioRoomTone> expected;
    } cases[] = {
        {"lowest mean", {{1, 2}, {4, 5}}, levels, AudioRoomTone{4, 5}},
        {"equal means keep the earlier", {{1, 2}, {4, 5}, {7, 8}}, levels, AudioRoomTone{4, 5}},
        {"too short", {{4, 4.2}}, levels, std::nullopt},
        {"just long enough", {{1, 1.22}}, levels, AudioRoomTone{1, 1.22}},
        {"no levels: the first", {{1, 2}, {4, 5}}, {}, AudioRoomTone{1, 2}},
        {"no pauses", {}, levels, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        overview(c.pauses, c.levels);
        EXPECT_EQ(roomToneCandidate(session), c.expected);
    }
}

TEST_F(RoomTone, FillingTwiceAddsOnce)
{
    overview({{1, 2}, {4, 4.1}});
    fillPausesWithRoomTone(session);
    const QList<AudioRegionEdit> filled = regions();
    ASSERT_EQ(filled.size(), 2);
    EXPECT_EQ(session.project().trackEdits(QStringLiteral("recording-0")).roomTone, (AudioRoomTone{1, 2}));
    // The short pause is filled too, without fades.
    EXPECT_EQ(filled[1].start, 4);
    EXPECT_EQ(filled[1].end, 4.1);
    EXPECT_EQ(filled[1].fillRoomTone, true);
    EXPECT_EQ(filled[1].fadeIn, 0);
    EXPECT_FALSE(filled[1].wordIDs);
    EXPECT_EQ(session.undoStack().size(), 1);

    fillPausesWithRoomTone(session);
    EXPECT_EQ(regions(), filled);
    EXPECT_EQ(session.undoStack().size(), 1);
}

TEST_F(RoomTone, NothingWithoutARoomToneToLearn)
{
    overview({{4, 4.2}});
    const EditingProject before = session.project();
    fillPausesWithRoomTone(session);
    EXPECT_EQ(session.project(), before);
    EXPECT_TRUE(session.undoStack().isEmpty());
}

TEST_F(RoomTone, TheTranscriptTrackIsFilled)
{
    EditingProject project = session.project();
    project.transcriptTrack = 2;
    session.setProject(project);
    overview({{1, 2}});
    fillPausesWithRoomTone(session);
    EXPECT_EQ(regions(QStringLiteral("recording-2")).size(), 1);
    EXPECT_TRUE(regions().isEmpty());
}

} // namespace
} // namespace vido::test
