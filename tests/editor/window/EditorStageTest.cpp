#include "commands/ui/PlainKeyFilter.h"
#include "composition/playback/EditorPlayback.h"
#include "editor/session/EditorSession.h"
#include "editor/session/SessionFixture.h"
#include "editor/session/ZoomPart.h"
#include "editor/session/ui/ZoomFocusOverlay.h"
#include "editor/window/EditorCommands.h"
#include "editor/window/EditorFullScreen.h"
#include "editor/window/EditorPreviewSettings.h"
#include "editor/window/EditorStage.h"
#include "editor/window/PlacementOverlay.h"
#include "editor/window/StageCanvas.h"
#include "support/media/MediaFixtures.h"
#include "platform/settings/SettingsStore.h"

#include <QCoroTask>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace vido {
namespace {

using test::spinUntil;

// A 2 s take, red on the left half and blue on the right.
QString halvesTake()
{
    const QString path = test::scratchFolder() + QStringLiteral("/halves.mp4");
    if (!QFileInfo::exists(path))
        test::runFfmpeg({"-f", "lavfi", "-i",
                         "color=c=red:s=320x180:r=30:d=2,drawbox=x=160:y=0:w=160:h=180:color=blue:t=fill", "-c:v",
                         "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", path});
    return path;
}

bool near(QColor actual, QColor expected)
{
    return std::abs(actual.red() - expected.red()) < 40 && std::abs(actual.green() - expected.green()) < 40
        && std::abs(actual.blue() - expected.blue()) < 40;
}

// A real session with the real preview player on the opened take.
class EditorStageTest : public ::testing::Test {
protected:
    EditorStageTest()
        : session_(services())
        , settings_(dir_.filePath(QStringLiteral("settings.json")))
        , preview_(settings_, session_)
    {
        QCoro::waitFor(session_.open(halvesTake()));
    }

    static EditorSessionServices services()
    {
        EditorSessionServices made;
        made.player = [](PlaybackHost& host) -> std::unique_ptr<SessionPlayback> {
            return std::make_unique<EditorPlayback>(host);
        };
        return made;
    }

    EditorStage& make(QSize size, bool fullScreen = false)
    {
        stage_ = std::make_unique<EditorStage>(session_, preview_, EditorViewParts{}, fullScreen);
        stage_->resize(size);
        stage_->show();
        QCoreApplication::processEvents();
        stage_->sync();
        return *stage_;
    }

    QImage canvasImage() const { return stage_->canvas()->grab().toImage(); }

    QTemporaryDir dir_;
    EditorSession session_;
    SettingsStore settings_;
    EditorPreviewSettings preview_;
    std::unique_ptr<EditorStage> stage_;
};

TEST_F(EditorStageTest, TheCanvasShowsThePlayheadsFrameFittedAndPlaysOn)
{
    EditorStage& stage = make({800, 600});
    StageCanvas* canvas = stage.canvas();
    // 16:9 fitted into the scroll area's width.
    EXPECT_NEAR(double(canvas->width()) / canvas->height(), 16.0 / 9, 0.02);
    EXPECT_EQ(canvas->accessibleName(), QStringLiteral("Videovorschau"));
    ASSERT_TRUE(spinUntil([&] {
        const QImage image = canvasImage();
        return near(image.pixelColor(image.width() / 4, image.height() / 2), Qt::red)
            && near(image.pixelColor(image.width() * 3 / 4, image.height() / 2), Qt::blue);
    })) << "the take's halves on the canvas";

    session_.togglePlayback();
    EXPECT_TRUE(spinUntil([&] { return session_.position() > 0.5; })) << "the playhead advances";
    session_.pause();
}

TEST_F(EditorStageTest, LargerLevelsScrollOnlyTheAxesThatOverflow)
{
    EditorStage& stage = make({1000, 400});
    QScrollArea* scroll = stage.scrollArea();
    struct Case {
        PreviewZoom zoom;
        bool horizontal;
        bool vertical;
    };
    // The scroll area is 952 × 300 or so: 320 × 180 doubled overflows only in height.
    for (const Case& c : {Case{PreviewZoom::Fit, false, false}, Case{PreviewZoom::Actual, false, false},
                          Case{PreviewZoom::Double, false, true}}) {
        preview_.setZoom(c.zoom);
        stage.sync();
        EXPECT_EQ(scroll->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, c.horizontal) << int(c.zoom);
        EXPECT_EQ(scroll->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, c.vertical) << int(c.zoom);
    }
    // Doubled: 640 wide, centred across the content; scrolled to the middle.
    QWidget* canvas = stage.canvas();
    EXPECT_EQ(canvas->width(), 640);
    EXPECT_NEAR(canvas->x() + canvas->width() / 2.0, canvas->parentWidget()->width() / 2.0, 1);
    const QScrollBar* bar = scroll->verticalScrollBar();
    EXPECT_NEAR(bar->value(), (bar->minimum() + bar->maximum()) / 2.0, 1);
}

TEST_F(EditorStageTest, TheZoomFocusShowsWhilePausedAndOverlaysSwallowTheDoubleClick)
{
    EditorStage& stage = make({800, 600});
    const Uuid zoom = Uuid::create();
    EditingProject project = session_.project();
    ZoomSegment segment;
    segment.id = zoom;
    segment.start = 0.5;
    segment.duration = 1;
    project.zooms.append(segment);
    session_.setProject(project);
    session_.setInspector(Inspector::zoom);
    SessionFacet(session_).part<ZoomPart>().setSelectedZoomID(zoom);
    stage.sync();
    EXPECT_EQ(stage.overlay(), EditorStage::Overlay::zoomFocus);
    EXPECT_NE(stage.canvas()->findChild<ZoomFocusOverlay*>(), nullptr);
    session_.setPlaying(true);
    stage.sync();
    EXPECT_EQ(stage.canvas()->findChild<ZoomFocusOverlay*>(), nullptr) << "gone while playing";
    session_.setPlaying(false);

    session_.setPlacement(Placement::cover());
    stage.sync();
    auto* overlay = stage.canvas()->findChild<PlacementOverlay*>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(stage.findChild<QWidget*>(QStringLiteral("placementBar"))->isVisible());
    QTest::mouseDClick(overlay, Qt::LeftButton, {}, overlay->rect().center());
    EXPECT_FALSE(preview_.isFullScreen()) << "the placement overlay takes the double-click";

    session_.setPlacement(std::nullopt);
    stage.sync();
    EXPECT_EQ(stage.canvas()->findChild<PlacementOverlay*>(), nullptr);
    QWidget* surface = stage.canvas()->childAt(stage.canvas()->rect().center());
    QTest::mouseDClick(surface, Qt::LeftButton, {}, surface->rect().center());
    EXPECT_FALSE(preview_.isFullScreen()) << "a double-click whose first click came elsewhere";
    // The pairing goes by the events' own times, however late they are handled.
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QTest::mouseClick(surface, Qt::LeftButton, {}, surface->rect().center());
    QTest::mouseDClick(surface, Qt::LeftButton, {}, surface->rect().center(), interval + 1);
    EXPECT_FALSE(preview_.isFullScreen()) << "a first click longer ago than the double-click interval";
    // QTest's release moves its event time past the interval: the first click is a press alone.
    QTest::mousePress(surface, Qt::LeftButton, {}, surface->rect().center());
    QTest::mouseDClick(surface, Qt::LeftButton, {}, surface->rect().center());
    QTest::mouseRelease(surface, Qt::LeftButton, {}, surface->rect().center());
    EXPECT_TRUE(preview_.isFullScreen()) << "a double-click on the video";
    preview_.exitFullScreen(false);
}

TEST_F(EditorStageTest, TheFullScreenBarHidesAfterTwoSecondsUnlessThePointerMoves)
{
    session_.setDuration(65);
    session_.setPosition(12.4);
    CommandRegistry commands;
    registerEditorCommands(commands, session_, preview_, [](WindowId) {});
    const PlainKeyFilter keys(commands);
    EditorFullScreen full(session_, preview_, {});
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QKeyEvent event(QEvent::KeyPress, key, modifiers);
        return keys.offer(&full, &full, event);
    };
    full.setReduceMotion(true);
    full.resize(1280, 720);
    full.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(full.controlsVisible());
    EXPECT_EQ(full.timeText(), QStringLiteral("0:12.40 / 1:05.00"));
    EXPECT_EQ(full.hideTimer().interval(), 2000);
    EXPECT_TRUE(full.hideTimer().isActive());

    // The timer is the clock: its firing stands for two quiet seconds.
    const auto quietTwoSeconds = [&] {
        full.hideTimer().setInterval(1);
        static_cast<void>(QTest::qWaitFor([&] { return !full.hideTimer().isActive(); }, 10000));
        full.hideTimer().setInterval(EditorFullScreen::hideDelayMs);
    };
    quietTwoSeconds();
    EXPECT_FALSE(full.controlsVisible());
    QWidget* bar = full.findChild<QWidget*>(QStringLiteral("fullScreenControls"));
    EXPECT_FALSE(bar->isVisible());

    QTest::mouseMove(full.stage(), {300, 300});
    EXPECT_TRUE(full.controlsVisible()) << "a pointer movement brings it back";
    EXPECT_GT(full.hideTimer().remainingTime(), 1500);

    // A scrubber drag keeps restarting the two seconds.
    auto* scrubber = bar->findChild<QWidget*>(QStringLiteral("editorScrubber"));
    ASSERT_NE(scrubber, nullptr);
    QTest::mousePress(scrubber, Qt::LeftButton, {}, {20, 14});
    for (int x = 30; x < 200; x += 40) {
        QTest::qWait(5);
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 14), scrubber->mapToGlobal(QPointF(x, 14)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(scrubber, &move);
        EXPECT_GT(full.hideTimer().remainingTime(), 1900);
    }
    QTest::mouseRelease(scrubber, Qt::LeftButton, {}, {190, 14});

    quietTwoSeconds();
    EXPECT_FALSE(full.controlsVisible());
    EXPECT_TRUE(press(Qt::Key_Space)) << "a playback key is used";
    EXPECT_TRUE(full.controlsVisible()) << "and shows the bar";
    session_.pause();
    quietTwoSeconds();
    EXPECT_FALSE(press(Qt::Key_J, Qt::ShiftModifier));
    EXPECT_FALSE(full.controlsVisible()) << "an unused key leaves the bar hidden";
    session_.setBusy(true);
    EXPECT_FALSE(press(Qt::Key_K));
    session_.setBusy(false);
}

} // namespace
} // namespace vido
