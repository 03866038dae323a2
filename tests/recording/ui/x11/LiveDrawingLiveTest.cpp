#include "app/wiring/X11SegmentInputRecorder.h"
#include "input/RecordingShortcut.h"
#include "platform/capture/DrawingLayerWindow.h"
#include "platform/capture/X11CaptureService.h"
#include "platform/capture/X11Windows.h"
#include "recording/RecorderFixture.h"
#include "recording/ui/DesktopCoverWindow.h"
#include "recording/ui/DrawingSurface.h"
#include "recording/ui/LiveDrawingPanel.h"
#include "recording/ui/SpeakerNotesPanel.h"
#include "recording/ui/x11/X11TestClient.h"
#include "store/ProjectLocations.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

namespace {

const QRgb clientColour = 0x2060A0; // as the root reads: no alpha
const QRgb strokeColour = 0xFFD569;
const QRgb iconsColour = 0xC03030;
const QRgb pictureColour = 0x30A050;

// xdotool while the event loop runs.
void drive(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    ASSERT_TRUE(test::waitUntil([&] { return xdotool.state() == QProcess::NotRunning; }, 10'000));
}

void drag(QPoint from, QPoint to)
{
    const auto at = [](QPoint p) { return QStringList{"mousemove", QString::number(p.x()), QString::number(p.y())}; };
    // The button stays down a moment, as a hand holds it, over the way;
    // the layer takes the events as they come.
    drive(at(from) + QStringList{"mousedown", "1", "sleep", "0.2"} + at((from + to) / 2) + QStringList{"sleep", "0.1"}
            + at(to) + QStringList{"mouseup", "1"});
}

xcb_window_t root() { return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root; }

QRgb rootPixel(QPoint at)
{
    auto image = x11::reply(xcb_get_image_reply(
        connection(), xcb_get_image(connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, root(), int16_t(at.x()), int16_t(at.y()), 1, 1, ~0u),
        nullptr));
    if (!image || xcb_get_image_data_length(image.get()) < 4)
        return 0;
    return *reinterpret_cast<const uint32_t*>(xcb_get_image_data(image.get())) & 0xFFFFFF;
}

bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Pixels of about `colour` in `area` of the root window.
int pixelsOf(QRgb colour, QRect area)
{
    auto image = x11::reply(xcb_get_image_reply(
        connection(),
        xcb_get_image(connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, root(), int16_t(area.x()), int16_t(area.y()),
                      uint16_t(area.width()), uint16_t(area.height()), ~0u),
        nullptr));
    if (!image || xcb_get_image_data_length(image.get()) < area.width() * area.height() * 4)
        return -1;
    const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image.get()));
    return int(std::count_if(pixels, pixels + area.width() * area.height(),
                             [&](uint32_t p) { return near(p, colour, 8); }));
}

// The desktop's picture in one colour, as a desktop sets it on the root
// window; removed again at the end.
class RootPicture {
public:
    explicit RootPicture(QRgb colour)
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection())).data;
        pixmap_ = xcb_generate_id(connection());
        xcb_create_pixmap(connection(), screen->root_depth, pixmap_, screen->root, screen->width_in_pixels,
                          screen->height_in_pixels);
        const xcb_gcontext_t gc = xcb_generate_id(connection());
        const uint32_t foreground = colour;
        xcb_create_gc(connection(), gc, pixmap_, XCB_GC_FOREGROUND, &foreground);
        const xcb_rectangle_t all{0, 0, screen->width_in_pixels, screen->height_in_pixels};
        xcb_poly_fill_rectangle(connection(), pixmap_, gc, 1, &all);
        xcb_free_gc(connection(), gc);
        xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, root(), x11::atom(connection(), "_XROOTPMAP_ID"),
                            XCB_ATOM_PIXMAP, 32, 1, &pixmap_);
        free(xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr));
    }
    ~RootPicture()
    {
        xcb_delete_property(connection(), root(), x11::atom(connection(), "_XROOTPMAP_ID"));
        xcb_free_pixmap(connection(), pixmap_);
        xcb_flush(connection());
    }

private:
    xcb_pixmap_t pixmap_ = 0;
};

// Whether `window` carries each of the states the window manager supports:
// a managed window asks for them, and the window manager drops the others.
bool hasStates(uint32_t window, std::initializer_list<const char*> names)
{
    const auto states = x11::cardinals(connection(), window, x11::atom(connection(), "_NET_WM_STATE"), XCB_ATOM_ATOM);
    const auto supported = x11::cardinals(connection(), root(), x11::atom(connection(), "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    const auto has = [](const auto& list, uint32_t atom) { return std::find(list.begin(), list.end(), atom) != list.end(); };
    return std::all_of(names.begin(), names.end(), [&](const char* name) {
        const uint32_t atom = x11::atom(connection(), name);
        return has(states, atom) || !has(supported, atom);
    });
}

// The frames of a movie from `seconds` on, as RGB pictures.
QList<QImage> framesFrom(const QString& movie, double seconds, QSize size)
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-ss", QString::number(seconds), "-i", movie, "-f", "rawvideo", "-pix_fmt",
                            "rgb24", "-"});
    ffmpeg.waitForFinished(60'000);
    const QByteArray bytes = ffmpeg.readAllStandardOutput();
    const qsizetype frameBytes = qsizetype(size.width()) * size.height() * 3;
    QList<QImage> frames;
    for (qsizetype at = 0; at + frameBytes <= bytes.size(); at += frameBytes)
        frames.append(QImage(reinterpret_cast<const uchar*>(bytes.constData() + at), size.width(), size.height(),
                             size.width() * 3, QImage::Format_RGB888)
                          .copy());
    return frames;
}

// A take of a covered desktop with another program's window and the speaker
// notes over it, drawn over: the screen shows the strokes and lets them fade,
// the project gets them, and neither the frames nor the recorded input do.
TEST(LiveDrawingLive, StrokesShowOnTheScreenNotInTheFramesOrInputAndJoinTheProject)
{
    QTemporaryDir dir;
    X11CaptureService capture;
    SettingsStore settings(dir.filePath("settings.json"));
    settings.setValue("LiveDrawingDuration", 1);
    FakePermissions permissions;
    FakeDialogs dialogs;
    const media::FFmpegProber prober;
    LiveDrawingPanel drawing(settings, QCoreApplication::applicationPid());
    Recorder::Services services(capture, settings, permissions, dialogs, prober);
    services.videosFolder = dir.path();
    services.ownPid = QCoreApplication::applicationPid();
    services.liveDrawing = &drawing;
    DesktopCoverWindow cover(capture);
    services.desktopCover = &cover;
    SpeakerNotesPanel notes;
    services.speakerNotes = &notes;
    services.shortcuts = &RecordingShortcut::shared();
    services.inputRecorders = [](InputRecorder::Config config) -> std::unique_ptr<SegmentInputRecorder> {
        return std::make_unique<X11SegmentInputRecorder>(std::move(config), StepTargetSampler::none());
    };
    Recorder recorder(std::move(services));
    drawing.attach(recorder);
    notes.attach(recorder);

    // One of our windows on screen, away from the region: the capture keeps it out.
    QWidget own;
    own.setGeometry(2000, 700, 200, 100);
    own.show();
    const RootPicture picture(pictureColour);
    Client client({"0,0,3840,1080,c03030,Icons;desktop", "60,60,700,400,2060a0,Below"});
    ASSERT_EQ(client.ids.size(), 2);
    const uint32_t below = client.ids[1];
    ASSERT_TRUE(test::waitUntil([&] { return rootPixel({400, 300}) == clientColour; }, 5000)) << std::hex << rootPixel({400, 300});
    ASSERT_TRUE(test::waitUntil([&] { return rootPixel({1500, 900}) == iconsColour; }, 5000)) << std::hex << rootPixel({1500, 900});

    const QList<CaptureDisplay> displays = capture.shareableContent(false, true).displays;
    ASSERT_FALSE(displays.isEmpty());
    recorder.useSource(CaptureFilter::ofDisplay(displays.first()), displays.first(), std::nullopt,
                       QRectF(0, 0, 0.25, 0.5));
    recorder.setCountdownEnabled(false);
    recorder.setHideDesktopIcons(true);
    recorder.setCursor(true);
    recorder.setEditablePointer(true);
    recorder.setClicks(true);
    recorder.setKeyboardMode(KeyboardRecordingMode::all);
    recorder.setRecordingCodec(RecordingCodec::h264);
    recorder.setFramesPerSecond(30);
    QCoro::waitFor(recorder.startRecording());
    ASSERT_TRUE(test::waitUntil([&] { return recorder.phase() == RecorderPhase::recording; }, 20'000))
        << recorder.status().toStdString();
    ASSERT_TRUE(recorder.canShowHUD());
    // The desktop's picture covers the icons below the client, which stays in front.
    ASSERT_NE(cover.window(), nullptr);
    EXPECT_TRUE(test::waitUntil([&] { return rootPixel({1500, 900}) == pictureColour; }, 5000)) << std::hex << rootPixel({1500, 900});
    EXPECT_EQ(rootPixel({400, 300}), clientColour);
    ASSERT_TRUE(RecordingShortcut::shared().hasDrawingHotKey());

    // The notes float over the client's right edge and the covered desktop.
    notes.show();
    ASSERT_TRUE(notes.isVisible());
    notes.panel()->move(500, 80);
    ASSERT_TRUE(test::waitUntil([&] { return rootPixel({600, 250}) != clientColour && rootPixel({820, 250}) != pictureColour; }, 5000));
    xdotool({"windowactivate", "--sync", QString::number(below)});

    xdotool({"key", "ctrl+alt+d"});
    ASSERT_TRUE(test::waitUntil([&] { return drawing.surface() != nullptr; }, 5000));
    DrawingSurface* surface = drawing.surface();
    EXPECT_EQ(surface->geometry(), QRect(0, 0, 960, 540));
    ASSERT_TRUE(test::waitUntil([&] { return focusedWindow() == surface->winId(); }, 5000)) << focusedWindow();

    drag({200, 200}, {400, 200});
    ASSERT_TRUE(test::waitUntil([&] { return recorder.liveAnnotations().size() == 1; }, 5000));
    // The screen shows the stroke; around it the client shows through.
    EXPECT_TRUE(test::waitUntil([&] { return rootPixel({300, 200}) == strokeColour; }, 3000)) << rootPixel({300, 200});
    EXPECT_EQ(rootPixel({300, 260}), clientColour);
    const double drawnAt = recorder.liveAnnotations()[0].start;
    // A second after the release it fades: half its pixels on the way, then none.
    const QRect around(180, 180, 240, 40);
    const auto strokePixels = [&] { return around.width() * around.height() - pixelsOf(clientColour, around); };
    const int whole = strokePixels();
    EXPECT_GT(whole, 600);
    bool halved = false;
    EXPECT_TRUE(test::waitUntil(
        [&] {
            const int left = strokePixels();
            halved = halved || (left >= whole * 3 / 10 && left <= whole * 7 / 10);
            return left == 0;
        },
        5000));
    EXPECT_TRUE(halved);
    EXPECT_EQ(rootPixel({300, 200}), clientColour);

    xdotool({"key", "a"});
    drag({200, 300}, {400, 320});
    ASSERT_TRUE(test::waitUntil([&] { return recorder.liveAnnotations().size() == 2; }, 5000));
    xdotool({"key", "Escape"});
    ASSERT_TRUE(test::waitUntil([&] { return drawing.surface() == nullptr; }, 5000));
    const xcb_atom_t active = x11::atom(connection(), "_NET_ACTIVE_WINDOW");
    EXPECT_TRUE(test::waitUntil(
        [&] {
            const auto windows = x11::cardinals(connection(), root(), active, XCB_ATOM_WINDOW);
            return !windows.empty() && windows.front() == below;
        },
        5000));
    // The client got none of the drawing's presses: its first is this click.
    xdotool({"mousemove", "600", "420", "click", "1"});
    ASSERT_TRUE(test::waitUntil([&] { return !client.presses().isEmpty(); }, 5000));
    EXPECT_EQ(client.presses(), QList<uint32_t>{below});

    const QString package = *recorder.pendingFolder();
    QCoro::waitFor(recorder.stopRecording());
    ASSERT_TRUE(test::waitUntil([&] { return recorder.phase() == RecorderPhase::ready; }, 30'000));
    ASSERT_TRUE(recorder.status().startsWith("Aufnahme gespeichert.")) << recorder.status().toStdString();
    EXPECT_EQ(cover.window(), nullptr);
    EXPECT_TRUE(test::waitUntil([&] { return rootPixel({1500, 900}) == iconsColour; }, 5000)) << std::hex << rootPixel({1500, 900});

    // The recorded picture shows what lies beneath the strokes and the notes.
    const QList<QImage> frames = framesFrom(package + "/recording.mp4", drawnAt, QSize(960, 540));
    ASSERT_FALSE(frames.isEmpty());
    for (const QImage& frame : frames) {
        ASSERT_TRUE(near(frame.pixel(300, 200), clientColour, 24)) << std::hex << frame.pixel(300, 200);
        ASSERT_TRUE(near(frame.pixel(300, 310), clientColour, 24)) << std::hex << frame.pixel(300, 310);
        // No press ring around where a stroke began.
        ASSERT_TRUE(near(frame.pixel(182, 200), clientColour, 24)) << std::hex << frame.pixel(182, 200);
        ASSERT_TRUE(near(frame.pixel(600, 250), clientColour, 24)) << std::hex << frame.pixel(600, 250);
        // The cover is recorded where the icons would show.
        ASSERT_TRUE(near(frame.pixel(820, 250), pictureColour, 24)) << std::hex << frame.pixel(820, 250);
        ASSERT_TRUE(near(frame.pixel(900, 500), pictureColour, 24)) << std::hex << frame.pixel(900, 500);
    }

    QFile project(ProjectMetadata::projectFileURL(package + "/recording.mp4"));
    ASSERT_TRUE(project.open(QIODevice::ReadOnly));
    const QJsonArray annotations = QJsonDocument::fromJson(project.readAll()).object()["annotations"].toArray();
    ASSERT_EQ(annotations.size(), 2);
    EXPECT_EQ(annotations[0].toObject()["kind"].toString(), "freehand");
    EXPECT_EQ(annotations[1].toObject()["kind"].toString(), "arrow");
    EXPECT_NEAR(annotations[0].toObject()["start"].toDouble(), drawnAt, 1e-6);
    const double arrowAt = annotations[1].toObject()["start"].toDouble();
    EXPECT_GT(arrowAt, drawnAt + 1);

    // The input holds the pointer's path while drawing, but of the presses
    // only the last click, and neither "a" nor Escape.
    QFile input(QFileInfo(project.fileName()).dir().filePath("input.json"));
    ASSERT_TRUE(input.open(QIODevice::ReadOnly));
    const QJsonArray events = QJsonDocument::fromJson(input.readAll()).object()["events"].toArray();
    int movesWhileDrawing = 0;
    QStringList pressesAndKeys;
    for (const QJsonValue& value : events) {
        const QJsonObject event = value.toObject();
        const QString kind = event["kind"].toString();
        const double seconds = event["seconds"].toDouble();
        // The line was released its duration less the shown second after its start.
        const double released = drawnAt + annotations[0].toObject()["duration"].toDouble() - 1;
        movesWhileDrawing += kind == "move" && seconds > drawnAt + 0.05 && seconds < released;
        if (kind != "move")
            pressesAndKeys << QStringLiteral("%1 %2").arg(kind).arg(event["code"].toInteger());
    }
    EXPECT_GE(movesWhileDrawing, 1);
    EXPECT_FALSE(pressesAndKeys.contains("keyDown 0")) << pressesAndKeys.join(", ").toStdString();  // "a"
    EXPECT_FALSE(pressesAndKeys.contains("keyDown 53")) << pressesAndKeys.join(", ").toStdString(); // Escape
    EXPECT_EQ(pressesAndKeys.count("buttonDown 0"), 1) << pressesAndKeys.join(", ").toStdString();
}

// The cover lies over the icons of the desktop, under the other windows,
// and lets the clicks through to the icons.
TEST(DesktopCoverLive, ShowsTheDesktopPictureOverTheIconsUnderOtherWindows)
{
    const RootPicture picture(pictureColour);
    Client client({"0,0,3840,1080,c03030,Icons;desktop", "100,100,400,300,2060a0,Fenster"});
    ASSERT_EQ(client.ids.size(), 2);
    ASSERT_TRUE(test::waitUntil([&] { return rootPixel({1500, 900}) == iconsColour; }, 5000));
    X11CaptureService capture;
    DesktopCoverWindow cover(capture);
    cover.show(capture.shareableContent(false, true).displays.first().id);
    ASSERT_NE(cover.window(), nullptr);
    EXPECT_TRUE(test::waitUntil([&] { return rootPixel({1500, 900}) == pictureColour; }, 5000)) << std::hex << rootPixel({1500, 900});
    EXPECT_EQ(rootPixel({300, 250}), clientColour);

    xdotool({"mousemove", "1500", "900", "click", "1"});
    ASSERT_TRUE(test::waitUntil([&] { return !client.presses().isEmpty(); }, 5000));
    EXPECT_EQ(client.presses(), QList<uint32_t>{client.ids[0]});

    cover.hide();
    EXPECT_TRUE(test::waitUntil([&] { return rootPixel({1500, 900}) == iconsColour; }, 5000));
}

class SpeakerNotesLive : public RecorderTest {};

// The notes float above the other windows on every desktop, out of the taskbar.
TEST_F(SpeakerNotesLive, FloatAboveOnEveryDesktopOutOfTheTaskbar)
{
    make();
    SpeakerNotesPanel notes;
    notes.attach(*recorder);
    notes.show();
    ASSERT_NE(notes.panel(), nullptr);
    const uint32_t window = uint32_t(notes.panel()->winId());
    // The toolkit rewrites the states as it maps the window: asked once it shows.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            auto attributes = x11::reply(xcb_get_window_attributes_reply(
                connection(), xcb_get_window_attributes(connection(), window), nullptr));
            return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        },
        5000));
    EXPECT_TRUE(test::waitUntil(
        [&] {
            return hasStates(window, {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR",
                                      "_NET_WM_STATE_SKIP_PAGER"});
        },
        5000));
    EXPECT_TRUE(notes.isVisible());
}

} // namespace
