#include "audio/workshop/edits/AudioFacet.h"
#include "editor/session/SessionEditFixture.h"
#include "editor/session/TrimFacet.h"
#include "speech/session/TranscriptPart.h"

namespace vido::test {
namespace {

using TrackAudio = SessionEdits;

TEST_F(TrackAudio, AKeyWithoutEntryIsStoredAndOlderSettingsMoveInTheSameWrite)
{
    installChanged([](EditingProject& p) { p.audio = QList<TrackSettings>{TrackSettings{0.4f, true, std::nullopt}}; });
    AudioFacet(session).setTrackEdits(AudioTrackEdits(), QStringLiteral("music"));
    const EditingProject& edited = session.project();
    EXPECT_FALSE(edited.audio);
    ASSERT_TRUE(edited.audioEdits);
    EXPECT_EQ(edited.audioEdits->tracks.keys(), (QStringList{QStringLiteral("music"), QStringLiteral("recording-0")}));
    EXPECT_FLOAT_EQ(float(edited.audioEdits->tracks.value(QStringLiteral("recording-0")).gain), 0.4f);
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_EQ(rig.player->refreshes, QList<bool>{true});
}

TEST_F(TrackAudio, LegacySettingsOfTrackTwoKeepTheOtherEdits)
{
    AudioTrackEdits stored;
    stored.mute = true;
    stored.regions = {AudioRegionEdit{}};
    stored.envelope = {GainPoint{}};
    stored.effects = {AudioEffect(GateEffect{})};
    stored.enhanceVoice = true;
    installChanged([&](EditingProject& p) { p.audioEdits = AudioEdits({{QStringLiteral("recording-2"), stored}}); });

    AudioFacet(session).setTrackSettings(TrackSettings{0.5f, true, std::nullopt}, 2);
    const AudioTrackEdits written = session.project().audioEdits->tracks.value(QStringLiteral("recording-2"));
    AudioTrackEdits expected = stored;
    expected.gain = 0.5;
    expected.quietNoiseReduction = true;
    expected.enhanceVoice = false;
    EXPECT_EQ(written, expected);
    EXPECT_EQ(AudioFacet(session).trackSettings(2), (TrackSettings{0.5f, true, false}));

    AudioFacet(session).setTrackSettings(TrackSettings{std::nanf(""), false, true}, 2);
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_NO_THROW(ProjectFile::encode(session.project()));
}

TEST_F(TrackAudio, TheMasterChainIsStoredAbsentWhenEmpty)
{
    const QList<AudioEffect> chain{AudioEffect(LimiterEffect{})};
    AudioFacet(session).setMasterChain(chain);
    EXPECT_EQ(session.project().audioEdits->masterChain, chain);
    EXPECT_EQ(rig.player->refreshes, QList<bool>{true});
    AudioFacet(session).setMasterChain({});
    EXPECT_TRUE(session.project().audioEdits);
    EXPECT_FALSE(session.project().audioEdits->masterChain);
    EXPECT_EQ(session.undoStack().size(), 2);
}

TEST_F(TrackAudio, TranscriptCutsStayInsideTheExportRange)
{
    installChanged([](EditingProject& p) {
        p.inPoint = 2;
        p.outPoint = 8;
        p.cuts = QList<CutRange>{range(3, 4)};
    });
    struct Case {
        const char* name;
        QList<std::pair<double, double>> ranges;
        QList<std::pair<double, double>> cuts;
        std::optional<QString> message;
    };
    const QString refused = TrimFacet::keepOneSectionText();
    const QList<Case> cases{
        {"outside", {{0, 1.5}, {8.5, 9}}, {{3, 4}}, std::nullopt},
        {"covering", {{0, 10}}, {{3, 4}}, refused},
        {"touching", {{4, 5}}, {{3, 5}}, std::nullopt},
        {"clipped", {{7, 9}}, {{3, 5}, {7, 8}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TranscriptFacet(session).transcript().setTranscriptMessage(QStringLiteral("alt"));
        TranscriptFacet(session).cutRanges(c.ranges);
        EXPECT_EQ(spans(*session.project().cuts), c.cuts);
        EXPECT_EQ(TranscriptFacet(session).transcriptMessage(), c.message);
    }
    EXPECT_EQ(session.undoStack().size(), 2);
    EXPECT_EQ(rig.player->pauses, 3);

    session.setBusy(true);
    TranscriptFacet(session).cutRanges({{5.5, 6}});
    EXPECT_EQ(TranscriptFacet(session).transcriptMessage(), std::nullopt);
    EXPECT_EQ(session.undoStack().size(), 2);
}

} // namespace
} // namespace vido::test
