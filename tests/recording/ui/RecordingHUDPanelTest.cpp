#include "recording/RecorderFixture.h"
#include "recording/ui/RecordingControls.h"
#include "recording/ui/RecordingHUDPanel.h"
#include "ui/kit/QtTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

using namespace vido;
using namespace vido::test;

namespace {

class RecordingHUDPanelTest : public RecorderTest {
public:
    RecordingHUDPanel hud;

    Recorder& readyWithHUD()
    {
        capture.content.displays = {display};
        capture.content.applications = {CaptureApplication{QCoreApplication::applicationPid()}};
        Recorder::Services s = services();
        s.hud = &hud;
        recorder = std::make_unique<Recorder>(std::move(s));
        recorder->setCountdownEnabled(false);
        recorder->useSource(CaptureFilter::ofDisplay(display), display, std::nullopt, std::nullopt);
        return *recorder;
    }
    static int panels()
    {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += widget->findChild<RecordingControls*>() != nullptr;
        return count;
    }
    RecordingControls* controls() const { return hud.panel()->findChild<RecordingControls*>(); }
};

TEST_F(RecordingHUDPanelTest, ShowingTwiceLeavesOnePanelAndHidingDropsIt)
{
    make();
    hud.hide(); // nothing shown: nothing happens
    hud.show(*recorder);
    QWidget* first = hud.panel();
    hud.show(*recorder);
    EXPECT_EQ(hud.panel(), first);
    EXPECT_EQ(panels(), 1);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->size(), QSize(405, 68));
    const Qt::WindowFlags flags = first->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::Tool) && flags.testFlag(Qt::FramelessWindowHint) &&
                flags.testFlag(Qt::WindowStaysOnTopHint) && flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(first->testAttribute(Qt::WA_ShowWithoutActivating));

    hud.hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(hud.panel(), nullptr);
    EXPECT_EQ(panels(), 0);
    hud.show(*recorder);
    EXPECT_NE(hud.panel(), nullptr);
    EXPECT_EQ(panels(), 1);
}

TEST_F(RecordingHUDPanelTest, SitsCentredAboveTheBottomOfTheAvailableArea)
{
    EXPECT_EQ(RecordingHUDPanel::origin(QRect(0, 0, 1920, 1080)), QPoint(757, 964));
    EXPECT_EQ(RecordingHUDPanel::origin(QRect(100, 30, 1280, 770)), QPoint(537, 684));
}

TEST_F(RecordingHUDPanelTest, ThePauseButtonNamesItsKeyAsTheMenusWriteIt)
{
    ASSERT_TRUE(installGermanQtTexts());
    make();
    hud.show(*recorder);
    EXPECT_EQ(controls()->pauseButton()->toolTip(), QStringLiteral("Pause oder Fortsetzen (Strg+Umschalt+P)"));
}

TEST_F(RecordingHUDPanelTest, FollowsATakeAndItsButtonsPauseAndStop)
{
    readyWithHUD();
    recorder->setMicrophone(true);
    start();
    ASSERT_NE(hud.panel(), nullptr);
    EXPECT_TRUE(hud.panel()->isVisible());
    RecordingControls* row = controls();
    ASSERT_TRUE(waitUntil([&] { return row->state().controlsEnabled; }));
    EXPECT_TRUE(row->pauseButton()->isEnabled());
    EXPECT_TRUE(row->state().showsMeter);

    QTest::mouseClick(row->pauseButton(), Qt::LeftButton);
    EXPECT_EQ(recorder->phase(), RecorderPhase::pausing);
    ASSERT_TRUE(waitUntil([&] { return !row->pauseButton()->isEnabled(); }));
    finishStream("2.0");
    settle(RecorderPhase::paused);
    ASSERT_TRUE(waitUntil([&] { return row->state().paused; }));
    EXPECT_EQ(row->state().elapsedText, "00:02");
    EXPECT_EQ(static_cast<QAbstractButton*>(row->pauseButton())->text(), "Fortsetzen");
    EXPECT_EQ(hud.panel()->findChild<RecordingControls*>(), row); // pausing keeps the panel

    QTest::mouseClick(row->stopButton(), Qt::LeftButton);
    settle(RecorderPhase::ready);
    EXPECT_EQ(hud.panel(), nullptr);
}

} // namespace
