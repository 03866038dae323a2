#include "platform/capture/X11CaptureService.h"
#include "platform/capture/X11Windows.h"
#include "recording/RecorderFixture.h"
#include "recording/ui/CaptureCanvas.h"
#include "recording/ui/CaptureOverlay.h"
#include "recording/ui/CaptureOverlayPanel.h"
#include "recording/ui/x11/X11OverlayScreens.h"
#include "recording/ui/x11/X11TestClient.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;
using Mode = CaptureOverlay::Mode;
using Kind = CaptureOverlay::Selection::Kind;

namespace {

const QRect wholeDisplay(0, 0, 3840, 1080);

void click(QPoint at)
{
    xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

void key(const QString& name)
{
    xdotool({"key", name});
}

xcb_window_t topWindow()
{
    xcb_connection_t* c = connection();
    const auto tops = x11::topLevels(c, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root);
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if (it->viewable)
            return it->frame;
    return XCB_WINDOW_NONE;
}

QRgb scaled(QRgb colour, double factor)
{
    return qRgb(int(qRed(colour) * factor + 0.5), int(qGreen(colour) * factor + 0.5), int(qBlue(colour) * factor + 0.5));
}

void expectColour(QRgb actual, QRgb expected, const char* what)
{
    EXPECT_NEAR(qRed(actual), qRed(expected), 3) << what;
    EXPECT_NEAR(qGreen(actual), qGreen(expected), 3) << what;
    EXPECT_NEAR(qBlue(actual), qBlue(expected), 3) << what;
}

bool isPanel(const QList<CaptureOverlayPanel*>& panels, xcb_window_t window)
{
    return std::any_of(panels.begin(), panels.end(), [&](CaptureOverlayPanel* p) { return p->winId() == window; });
}

// On top and holding the keyboard: keys and clicks reach the picker.
bool pickerReady(const QList<CaptureOverlayPanel*>& panels)
{
    return test::waitUntil([&] { return isPanel(panels, topWindow()) && isPanel(panels, focusedWindow()); }, 5000);
}

// Polls stills of the display until a pixel has the colour (painting is
// asynchronous); the last still's pixel.
QRgb pixelOnScreen(X11CaptureService& capture, const CaptureFilter& filter, QPoint at, QRgb expected)
{
    QRgb seen = 0;
    test::waitUntil(
        [&] {
            seen = capture.stillImage(filter, wholeDisplay.size()).pixel(at);
            return std::abs(qRed(seen) - qRed(expected)) <= 3 && std::abs(qGreen(seen) - qGreen(expected)) <= 3
                   && std::abs(qBlue(seen) - qBlue(expected)) <= 3;
        },
        5000);
    return seen;
}

// Screens as a test lays them out: Xvfb cannot split its one monitor.
class InjectedScreens : public OverlayScreens {
public:
    QList<OverlayScreen> list;
    QList<OverlayScreen> screens() const override { return list; }
};

struct Answer {
    int calls = 0;
    CaptureOverlay::Selection selection;
    bool startAtOnce = false;
};

class CaptureOverlayLive : public ::testing::Test {
public:
    X11CaptureService capture;
    X11OverlayScreens screens;
    Answer answer;
    std::unique_ptr<ui::CaptureOverlay> overlay;

    bool open(Mode mode, OverlayScreens* on = nullptr, std::optional<ShareableContent> content = std::nullopt)
    {
        overlay = std::make_unique<ui::CaptureOverlay>(capture, on ? *on : screens, QCoreApplication::applicationPid());
        const bool shown = overlay->present(content ? *content : capture.shareableContent(false, true), mode,
                                            [this](const CaptureOverlay::Selection& selection, bool startAtOnce) {
                                                ++answer.calls;
                                                answer.selection = selection;
                                                answer.startAtOnce = startAtOnce;
                                            });
        if (shown) {
            EXPECT_TRUE(pickerReady(overlay->panels()));
        }
        return shown;
    }
    bool answered() { return test::waitUntil([&] { return answer.calls > 0; }, 5000); }
    CaptureCanvas* canvas(int i = 0) { return overlay->canvases().at(i); }
};

} // namespace

TEST_F(CaptureOverlayLive, ScreensAreTheMonitorsOfTheDisplay)
{
    const auto list = screens.screens();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].rootRect, wholeDisplay);
    EXPECT_EQ(list[0].geometry, wholeDisplay);
}

TEST_F(CaptureOverlayLive, PickerIsOnTopFocusedAndEscapeCancels)
{
    Client client({"200,200,600,400,3366cc,Notizen"});
    ASSERT_TRUE(open(Mode::window));
    const auto panel = overlay->panels().first()->winId();
    EXPECT_EQ(topWindow(), panel);
    ASSERT_TRUE(test::waitUntil([&] { return focusedWindow() == panel; }, 3000)) << "focus " << focusedWindow();
    key("Escape");
    ASSERT_TRUE(answered());
    EXPECT_EQ(answer.selection.kind, Kind::cancelled);
    EXPECT_FALSE(answer.startAtOnce);
    EXPECT_TRUE(overlay->panels().isEmpty());
}

TEST_F(CaptureOverlayLive, TheFrontWindowOfTwoWins)
{
    Client client({"300,300,700,500,cc3333,Hinten", "500,400,700,500,33cc33,Vorne"});
    ASSERT_EQ(client.ids.size(), 2);
    ASSERT_TRUE(open(Mode::window));
    xdotool({"mousemove", "700", "600"});
    ASSERT_TRUE(test::waitUntil([&] { return canvas()->model().hovered().has_value(); }, 3000));
    EXPECT_EQ(canvas()->model().windowLabel(), "Vorne");
    click({700, 600});
    ASSERT_TRUE(test::waitUntil([&] { return canvas()->model().selectedWindow().has_value(); }, 3000));
    key("Return");
    ASSERT_TRUE(answered());
    EXPECT_EQ(answer.selection.kind, Kind::window);
    EXPECT_EQ(answer.selection.window.id, client.ids[1]);
}

TEST_F(CaptureOverlayLive, ADockIsNoCandidate)
{
    Client client({"300,300,700,500,cc3333,Fenster", "500,400,300,200,333333,Leiste;dock"});
    ASSERT_EQ(client.ids.size(), 2);
    const auto windows = capture.shareableContent(false, true).windows;
    const auto dock = std::find_if(windows.begin(), windows.end(), [&](const CaptureWindow& w) { return w.id == client.ids[1]; });
    ASSERT_NE(dock, windows.end());
    EXPECT_EQ(dock->layer, 1);
    ASSERT_TRUE(open(Mode::window));
    xdotool({"mousemove", "600", "450"});
    ASSERT_TRUE(test::waitUntil([&] { return canvas()->model().hovered().has_value(); }, 3000));
    EXPECT_EQ(canvas()->model().hovered()->id, client.ids[0]);
}

TEST_F(CaptureOverlayLive, ShiftDragKeepsSixteenNine)
{
    ASSERT_TRUE(open(Mode::region));
    xdotool({"mousemove", "400", "300", "mousedown", "1"});
    xdotool({"keydown", "shift", "mousemove", "900", "500"});
    xdotool({"mousemove", "1300", "520", "mouseup", "1", "keyup", "shift"});
    ASSERT_TRUE(test::waitUntil([&] { return !canvas()->model().anchor() && canvas()->model().region(); }, 3000));
    const QRectF region = *canvas()->model().region();
    EXPECT_EQ(region.topLeft(), QPointF(400, 300));
    EXPECT_NEAR(region.width() / region.height(), 16.0 / 9.0, 1e-9);
    EXPECT_NEAR(region.width(), 900, 1e-6);
    key("space");
    ASSERT_TRUE(answered());
    EXPECT_EQ(answer.selection.kind, Kind::display);
    EXPECT_TRUE(answer.startAtOnce);
    ASSERT_TRUE(answer.selection.region);
    EXPECT_NEAR(answer.selection.region->width() * 3840 / (answer.selection.region->height() * 1080), 16.0 / 9.0, 1e-9);
}

// Without a compositing manager the canvas dims its still itself; the paint
// over of the own process still sees what lies beneath.
TEST_F(CaptureOverlayLive, DimmedPixelsAndAStillWithoutThePicker)
{
    const QRgb blue = qRgb(0x33, 0x66, 0xcc);
    Client client({"200,200,600,400,3366cc,Notizen"});
    const CaptureDisplay display{QStringLiteral("screen"), wholeDisplay};
    const CaptureFilter all = CaptureFilter::ofDisplay(display);
    const QRgb plain = pixelOnScreen(capture, all, {500, 400}, blue);
    expectColour(plain, blue, "the client before the picker");
    const QImage before = capture.stillImage(all, wholeDisplay.size());
    ASSERT_TRUE(open(Mode::display));
    expectColour(pixelOnScreen(capture, all, {500, 400}, scaled(plain, 0.975)), scaled(plain, 0.975),
                 "inside the display highlight");
    const QRgb corner = scaled(before.pixel(2, 2), 0.975 * 0.74);
    expectColour(pixelOnScreen(capture, all, {2, 2}, corner), corner, "outside the highlight");
    canvas()->setMode(Mode::region);
    const QRgb regionDim = scaled(plain, 0.975 * 0.38);
    expectColour(pixelOnScreen(capture, all, {500, 400}, regionDim), regionDim, "region mode without a region");
    const QImage excluded = capture.stillImage(
        CaptureFilter::excludingApplication(display, QCoreApplication::applicationPid(), {}), wholeDisplay.size());
    expectColour(excluded.pixel(500, 400), blue, "the still without the own process");
}

TEST_F(CaptureOverlayLive, TwoPanelsShareOneAnswer)
{
    InjectedScreens halves;
    const QRect left(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1920, 1080);
    halves.list = {{left, left}, {right, right}};
    ShareableContent content = capture.shareableContent(false, true);
    content.displays = {{"links", left}, {"rechts", right}};
    xdotool({"mousemove", "2500", "500"});
    ASSERT_TRUE(open(Mode::display, &halves, content));
    ASSERT_EQ(overlay->panels().size(), 2);
    const auto key = overlay->panels()[1]->winId();
    EXPECT_TRUE(test::waitUntil([&] { return focusedWindow() == key; }, 3000)) << "the panel under the pointer";
    // The mode switch of the right panel switches both.
    QAbstractButton* regionButton = canvas(1)->modes()->button(int(Mode::region));
    click(regionButton->mapToGlobal(regionButton->rect().center()));
    ASSERT_TRUE(test::waitUntil([&] { return canvas(0)->model().mode() == Mode::region; }, 3000));
    EXPECT_EQ(canvas(1)->model().mode(), Mode::region);
    canvas(0)->setMode(Mode::display);
    canvas(1)->setMode(Mode::display);
    click({300, 300});
    ASSERT_TRUE(answered());
    test::waitUntil([] { return false; }, 200);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.selection.display.id, "links");
    EXPECT_TRUE(overlay->panels().isEmpty());
    overlay->dismiss({}, false);
    EXPECT_EQ(answer.calls, 1) << "a later answer is dropped";
}

// Xvfb cannot add, remove or move a monitor: Qt's own notice of a moved
// screen is given by hand.
TEST_F(CaptureOverlayLive, AScreenChangeCancels)
{
    ASSERT_TRUE(open(Mode::region));
    QScreen* screen = QGuiApplication::primaryScreen();
    emit screen->geometryChanged(screen->geometry());
    ASSERT_TRUE(answered());
    EXPECT_EQ(answer.selection.kind, Kind::cancelled);
    EXPECT_FALSE(answer.startAtOnce);
    EXPECT_TRUE(overlay->panels().isEmpty());
    emit screen->geometryChanged(screen->geometry());
    test::waitUntil([] { return false; }, 100);
    EXPECT_EQ(answer.calls, 1) << "a change after the answer does nothing";
}

TEST_F(CaptureOverlayLive, AScreenMatchingNoDisplayShowsNothing)
{
    InjectedScreens injected;
    injected.list = {{QRect(0, 0, 800, 600), QRect(0, 0, 800, 600)}};
    EXPECT_FALSE(open(Mode::display, &injected));
    EXPECT_EQ(answer.calls, 0);
}

QList<CaptureOverlayPanel*> shownPanels()
{
    QList<CaptureOverlayPanel*> panels;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* panel = qobject_cast<CaptureOverlayPanel*>(widget); panel && panel->isVisible())
            panels.append(panel);
    return panels;
}

// The real recorder with the fake capture: Space on the picker starts a take.
class PickerRecorder : public test::RecorderTest {
public:
    X11OverlayScreens screens;
    Recorder& makeWithPicker()
    {
        capture.content.displays = {CaptureDisplay{QStringLiteral("screen"), wholeDisplay}};
        capture.content.applications = {CaptureApplication{QCoreApplication::applicationPid()}};
        Recorder::Services s = services();
        s.overlays = [this]() -> std::unique_ptr<CaptureOverlay> {
            return std::make_unique<ui::CaptureOverlay>(capture, screens, QCoreApplication::applicationPid());
        };
        recorder = std::make_unique<Recorder>(s);
        recorder->setCountdownEnabled(false);
        return *recorder;
    }
};

TEST_F(PickerRecorder, SpaceStartsTheTakeAndEscapeOnlyCancels)
{
    Recorder& r = makeWithPicker();
    QCoro::waitFor(r.chooseSource(Mode::display));
    ASSERT_EQ(r.phase(), RecorderPhase::choosing);
    ASSERT_TRUE(pickerReady(shownPanels()));
    key("Escape");
    settle(RecorderPhase::ready);
    EXPECT_FALSE(r.hasSource());
    EXPECT_TRUE(capture.streams.isEmpty());

    QCoro::waitFor(r.chooseSource(Mode::display));
    ASSERT_EQ(r.phase(), RecorderPhase::choosing);
    ASSERT_TRUE(pickerReady(shownPanels()));
    key("space");
    ASSERT_TRUE(test::waitUntil([&] { return !capture.streams.isEmpty(); }));
    EXPECT_EQ(capture.streams.last()->filter.display.frame, wholeDisplay);
}
