#include "audio/engine/mix/EngineInstalled.h"
#include "audio/workshop/edits/AudioFacet.h"
#include "composition/AudioReader.h"
#include "composition/playback/PlaybackFakes.h"
#include "editor/inspectors/AudioInspector.h"
#include "editor/inspectors/AudioTrackPanel.h"
#include "editor/inspectors/InspectorFixture.h"
#include "editor/session/RealLoopSession.h"
#include "model/ProjectPackage.h"
#include "store/ProjectSave.h"
#include "support/media/MediaFixtures.h"
#include "support/media/ToneAnalysis.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/kit/InspectorForm.h"
#include "ui/kit/SliderRow.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

constexpr int rate = 48000;

// The amplitude of the preview item's 1 kHz tone over 0.5…1.5 s, read as the
// player reads the item.
double previewAmplitude(const FakePlayer& player)
{
    const MediaAsset& asset = player.item->asset();
    AudioReader reader({asset, {MediaTime::zero(), asset.duration()}, {}, nullptr},
                       {.realTime = true, .mix = player.item->audioMix()});
    const std::vector<float> sound = reader.read(int64_t(0.5 * rate), rate);
    return 2 * std::sqrt(test::tonePower(sound.data(), rate, 2, 1000, rate)) / rate;
}

// The application's road for one volume drag: the audio tab on the real
// session, whose preview is the real editor playback (with a player that
// only keeps its item) and the real audio engine.
TEST(AudioRealLoop, AVolumeDragIsOneUndoStepAndOneRefreshHeardInThePreview)
{
    const test::EngineInstalled engine;
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("Ton.btlive"));
    QDir().mkpath(package);
    const QString movie = ProjectPackage::recordingURLInPackage(package);
    test::runFfmpeg({"-f", "lavfi", "-i", "color=black:s=64x36:r=30:d=3", "-f", "lavfi", "-i",
                     "sine=frequency=1000:sample_rate=48000:duration=3,volume=2,pan=stereo|c0=c0|c1=c0", "-c:v",
                     "libx264", "-c:a", "aac", "-b:a", "256k", "-shortest", movie});
    ProjectMetadata::save(EditingProject(), movie);

    test::RealLoopSession loop(engine.services);
    EditorSession& session = loop.session;
    QCoro::waitFor(session.open(package));
    FakePlayer* const player = loop.player;
    ASSERT_TRUE(player && player->item) << session.status().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loop.settled(); }, 60000));
    const double before = previewAmplitude(*player);
    EXPECT_NEAR(before, 0.25, 0.02);

    AudioInspector view(session);
    view.resize(312, 900);
    view.show();
    QApplication::processEvents();
    const int replacements = player->replacements;
    auto* volume = static_cast<SliderRow*>(view.trackPanels().value(0)->volumeForm()->control(0));
    test::dragSlider(volume->slider(), 0.5, 1, 30);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->replacements > replacements && loop.settled(); }, 60000));
    QTest::qWait(300); // any further refresh would have started by now
    ASSERT_TRUE(loop.settled());

    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_NEAR(AudioFacet(session).trackSettings(0).volume, 2, 0.01);
    // One refresh: a quick item while the track renders, then the rendered one.
    EXPECT_LE(player->replacements - replacements, 2);
    EXPECT_NEAR(20 * std::log10(previewAmplitude(*player) / before), 6.02, 0.5);
}

} // namespace
} // namespace vido::test
