#include "audio/effects/AudioEffectControls.h"
#include "audio/effects/AudioEQControls.h"
#include "audio/effects/AudioEffectRow.h"
#include "audio/effects/AudioEffectsPanel.h"
#include "audio/effects/AudioNoiseControls.h"
#include "audio/effects/EQChart.h"
#include "audio/effects/core/EQGeometry.h"
#include "audio/engine/dsp/AudioNoiseProfile.h"
#include "audio/engine/mix/AudioEffectPresets.h"
#include "audio/engine/mix/EngineInstalled.h"
#include "audio/workshop/AudioWorkshopView.h"
#include "audio/workshop/WorkshopRegionEditor.h"
#include "audio/workshop/core/AudioWorkshopModel.h"
#include "base/Background.h"
#include "editor/session/RealLoopTake.h"
#include "platform/media/MediaProber.h"
#include "platform/settings/SettingsStore.h"
#include "ui/kit/BriskButton.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace vido::test {
namespace {


// The workshop's panel on the real session, preview and audio engine, over
// a take of 40 Hz and 1 kHz: what the panel does is heard in the master mix
// the player gets.
TEST(EffectsRealLoop, AnEqualiserDragUndoesInOneStepAndAPresetAndAMasterProfileAreHeard)
{
    const EngineInstalled engine;
    QTemporaryDir dir;
    RealLoopSession loop(engine.services);
    EditorSession& session = loop.session;
    ASSERT_TRUE(openTake(loop, dir,
                         {"-f", "lavfi", "-i", "color=black:s=64x36:r=30:d=5", "-f", "lavfi", "-i",
                          "aevalsrc=0.3*sin(2*PI*40*t)+0.3*sin(2*PI*1000*t):s=48000:d=5", "-map", "0:v", "-map",
                          "1:a", "-c:v", "libx264", "-c:a", "aac", "-b:a", "192k", "-ac", "2", "-shortest"}))
        << session.status().toStdString();
    FakePlayer* const player = loop.player;
    media::FFmpegProber prober;
    AudioWorkshopModel model(session, prober);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.tracks().size() == 1; }, 30000));
    SettingsStore store(dir.filePath(QStringLiteral("settings.json")));
    AudioEffectsPanel panel(model, store);
    panel.resize(292, 900);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const auto bandsOf = [&] { return std::get<AudioEffect::Equalizer>(panel.effects()[0].parameters).bands; };
    const double low = heardDB(*player, 40, 1.5, 2.5);
    const double high = heardDB(*player, 1000, 1.5, 2.5);
    ASSERT_GT(low, -20);

    // An equaliser, one handle dragged: one undo step, undone at once.
    ASSERT_TRUE(loop.heardAfter([&] { panel.addEffect(AudioEffect::kindOf<EqualizerEffect>); }));
    EQChart* chart = panel.rows().at(0)->controls()->equalizer()->chart();
    const auto bands = bandsOf();
    const QPoint start = EQGeometry::handleCentre(bands[1], chart->size()).toPoint();
    const qsizetype before = session.undoStack().size();
    ASSERT_TRUE(loop.heardAfter([&] {
        QTest::mousePress(chart, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 8; ++step) {
            QMouseEvent move(QEvent::MouseMove, QPointF(start.x() + step * 3, start.y() - step * 4), QPointF(),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(chart, &move);
        }
        QTest::mouseRelease(chart, Qt::LeftButton, {}, start + QPoint(24, -32));
    }));
    EXPECT_NE(bandsOf()[1], bands[1]);
    EXPECT_EQ(session.undoStack().size(), before + 1);
    ASSERT_TRUE(loop.heardAfter([&] { session.undo(); }));
    EXPECT_EQ(bandsOf()[1], bands[1]);

    // "Podcast-Stimme" cuts below 80 Hz: the 40 Hz tone falls against the 1 kHz one.
    const auto podcast = std::find_if(AudioEffectPresets::builtIn().begin(), AudioEffectPresets::builtIn().end(),
                                      [](const AudioEffectPreset& p) { return p.name == QStringLiteral("Podcast-Stimme"); });
    ASSERT_NE(podcast, AudioEffectPresets::builtIn().end());
    ASSERT_TRUE(loop.heardAfter([&] { panel.applyPreset(*podcast); }));
    const double lowAfter = heardDB(*player, 40, 1.5, 2.5);
    const double highAfter = heardDB(*player, 1000, 1.5, 2.5);
    EXPECT_LT(lowAfter - highAfter, low - high - 6);

    // A noise removal on the master learns on the mix before the master chain.
    panel.setMaster(true);
    ASSERT_TRUE(loop.heardAfter([&] { panel.addEffect(AudioEffect::kindOf<DenoiseEffect>); }));
    AudioNoiseControls* noise = panel.rows().at(0)->controls()->noise();
    ASSERT_NE(noise, nullptr);
    noise->automaticButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !noise->learning(); }, 60000));
    EXPECT_FALSE(noise->error()->isVisibleTo(noise));
    EXPECT_EQ(std::get<AudioEffect::Denoise>(panel.effects()[0].parameters).profile.size(), AudioNoiseProfile::bands);
    backgroundPool(BackgroundPriority::utility).waitForDone();
}

// The workshop with its panel: a handle dragged on the equaliser stores the
// gain under the pointer where it is let go, though the preview starts
// rendering at the drag's first step.
TEST(EffectsRealLoop, AHandleDragInTheWorkshopStoresTheGainUnderThePointer)
{
    const EngineInstalled engine;
    QTemporaryDir dir;
    RealLoopSession loop(engine.services);
    EditorSession& session = loop.session;
    ASSERT_TRUE(openTake(loop, dir,
                         {"-f", "lavfi", "-i", "color=black:s=64x36:r=30:d=3", "-f", "lavfi", "-i",
                          "sine=frequency=1000:sample_rate=48000:duration=3", "-map", "0:v", "-map", "1:a", "-c:v",
                          "libx264", "-c:a", "aac", "-ac", "2", "-shortest"}))
        << session.status().toStdString();
    SettingsStore store(dir.filePath(QStringLiteral("settings.json")));
    media::FFmpegProber prober;
    WorkshopViewParts parts;
    parts.effectsPanel = [&store](AudioWorkshopModel& model, QWidget* parent) -> QWidget* {
        return new AudioEffectsPanel(model, store, parent);
    };
    AudioWorkshopView view(session, prober, std::move(parts));
    view.resize(1140, 640);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.rows().size() == 1; }, 30000));
    auto* panel = qobject_cast<AudioEffectsPanel*>(view.effectsPanel());
    ASSERT_NE(panel, nullptr);
    // The column beside the panel has room for the region editor's buttons.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (const BriskButton* button : view.findChild<WorkshopRegionEditor*>()->findChildren<BriskButton*>()) {
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        EXPECT_LE(button->mapTo(&view, QPoint(button->width(), 0)).x(), panel->mapTo(&view, QPoint()).x());
    }
    ASSERT_TRUE(loop.heardAfter([&] { panel->addEffect(AudioEffect::kindOf<EqualizerEffect>); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->rows().at(0)->controls() != nullptr; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EQChart* chart = panel->rows().at(0)->controls()->equalizer()->chart();
    const auto bandsOf = [&] { return std::get<AudioEffect::Equalizer>(panel->effects()[0].parameters).bands; };
    const auto bands = bandsOf();

    // Window points, as the pointer moves over the screen.
    const QPoint start = chart->mapTo(&view, EQGeometry::handleCentre(bands[1], chart->size()).toPoint());
    const QPoint end = start + QPoint(24, -40);
    const auto meant = EQGeometry::dragged(bands, bands[1].id, chart->mapFrom(&view, end), chart->size());
    ASSERT_TRUE(meant);
    QWindow* window = view.windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 8; ++step) {
        QTest::mouseMove(window, start + (end - start) * step / 8);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(loop.audio.audioRenderProgress()) << "the drag's edits render";
    QTest::mouseRelease(window, Qt::LeftButton, {}, end);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loop.settled(); }, 60000));
    EXPECT_NEAR(bandsOf()[1].gain, (*meant)[1].gain, 0.01);
    EXPECT_NEAR(bandsOf()[1].frequency, (*meant)[1].frequency, 0.01);
    backgroundPool(BackgroundPriority::utility).waitForDone();
}

} // namespace
} // namespace vido::test
