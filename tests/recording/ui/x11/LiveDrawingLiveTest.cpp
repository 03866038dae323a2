#include "input/RecordingShortcut.h"
#include "platform/capture/DrawingLayerWindow.h"
#include "platform/capture/X11CaptureService.h"
#include "platform/capture/X11Windows.h"
#include "recording/RecorderFixture.h"
#include "recording/ui/DesktopCoverWindow.h"
#include "recording/ui/DrawingSurface.h"
#include "recording/ui/LiveDrawingPanel.h"
#include "recording/ui/x11/X11TestClient.h"
#include "store/ProjectLocations.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace vido;
using namespace vido::test;

namespace {

const QRgb clientColour = 0x2060A0; // as the root reads: no alpha
const QRgb strokeColour = 0xFFD569;

void drag(QPoint from, QPoint to)
{
    const auto at = [](QPoint p) { return QStringList{"mousemove", QString::number(p.x()), QString::number(p.y())}; };
    // The button stays down a moment, as a hand holds it.
    xdotool(at(from) + QStringList{"mousedown", "1", "sleep", "0.2"} + at(to) + QStringList{"mouseup", "1"});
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

bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// A take of a covered desktop with another program's window, drawn over.
TEST(LiveDrawingLive, StrokesShowOnTheScreenNotInTheFramesAndJoinTheProject)
{
    QTemporaryDir dir;
    X11CaptureService capture;
    SettingsStore settings(dir.filePath("settings.json"));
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
    services.shortcuts = &RecordingShortcut::shared();
    Recorder recorder(std::move(services));
    drawing.attach(recorder);

    // One of our windows on screen, away from the region: the capture keeps it out.
    QWidget own;
    own.setGeometry(2000, 700, 200, 100);
    own.show();
    Client client({"60,60,700,400,2060a0,Below"});
    ASSERT_EQ(client.ids.size(), 1);
    const uint32_t below = client.ids[0];
    ASSERT_TRUE(test::waitUntil([&] { return rootPixel({400, 300}) == clientColour; }, 5000)) << std::hex << rootPixel({400, 300});
    xdotool({"windowactivate", "--sync", QString::number(below)});

    const QList<CaptureDisplay> displays = capture.shareableContent(false, true).displays;
    ASSERT_FALSE(displays.isEmpty());
    recorder.useSource(CaptureFilter::ofDisplay(displays.first()), displays.first(), std::nullopt,
                       QRectF(0, 0, 0.25, 0.5));
    recorder.setCountdownEnabled(false);
    recorder.setHideDesktopIcons(true);
    recorder.setCursor(true);
    recorder.setClicks(true);
    recorder.setRecordingCodec(RecordingCodec::h264);
    recorder.setFramesPerSecond(30);
    QCoro::waitFor(recorder.startRecording());
    ASSERT_TRUE(test::waitUntil([&] { return recorder.phase() == RecorderPhase::recording; }, 20'000))
        << recorder.status().toStdString();
    ASSERT_TRUE(recorder.canShowHUD());
    // The desktop is covered below the client, which stays in front.
    ASSERT_NE(cover.window(), nullptr);
    EXPECT_EQ(rootPixel({400, 300}), clientColour);
    EXPECT_EQ(rootPixel({1500, 900}), DesktopCoverWindow::fallback & 0xFFFFFF);
    ASSERT_TRUE(RecordingShortcut::shared().hasDrawingHotKey());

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

    const QString package = *recorder.pendingFolder();
    QCoro::waitFor(recorder.stopRecording());
    ASSERT_TRUE(test::waitUntil([&] { return recorder.phase() == RecorderPhase::ready; }, 30'000));
    ASSERT_TRUE(recorder.status().startsWith("Aufnahme gespeichert.")) << recorder.status().toStdString();
    EXPECT_EQ(cover.window(), nullptr);

    // The recorded picture shows the client where the stroke was drawn.
    const QList<QImage> frames = framesFrom(package + "/recording.mp4", drawnAt, QSize(960, 540));
    ASSERT_FALSE(frames.isEmpty());
    for (const QImage& frame : frames) {
        ASSERT_TRUE(near(frame.pixel(300, 200), clientColour, 24)) << std::hex << frame.pixel(300, 200);
        ASSERT_TRUE(near(frame.pixel(300, 310), clientColour, 24)) << std::hex << frame.pixel(300, 310);
        // No press ring around where a stroke began.
        ASSERT_TRUE(near(frame.pixel(182, 200), clientColour, 24)) << std::hex << frame.pixel(182, 200);
        // The cover is recorded where the desktop would show.
        ASSERT_TRUE(near(frame.pixel(900, 500), DesktopCoverWindow::fallback, 12)) << std::hex << frame.pixel(900, 500);
    }

    QFile project(ProjectMetadata::projectFileURL(package + "/recording.mp4"));
    ASSERT_TRUE(project.open(QIODevice::ReadOnly));
    const QJsonArray annotations = QJsonDocument::fromJson(project.readAll()).object()["annotations"].toArray();
    ASSERT_EQ(annotations.size(), 2);
    EXPECT_EQ(annotations[0].toObject()["kind"].toString(), "freehand");
    EXPECT_EQ(annotations[1].toObject()["kind"].toString(), "arrow");
    EXPECT_NEAR(annotations[0].toObject()["start"].toDouble(), drawnAt, 1e-6);
    EXPECT_GT(annotations[1].toObject()["start"].toDouble(), drawnAt);
}

} // namespace
