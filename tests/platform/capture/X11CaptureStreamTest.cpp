#include "MovieInspection.h"
#include "TestWindow.h"
#include "support/ChildTest.h"
#include "support/capture/AvStage.h"

#include "platform/capture/MonotonicClock.h"
#include "platform/capture/ScreenGrabber.h"
#include "platform/capture/X11CaptureService.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <xcb/shape.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unistd.h>

using namespace vido;
using namespace std::chrono_literals;
using test::TestWindow;

namespace {

constexpr uint32_t red = 0xff0000, green = 0x00ff00, blue = 0x0000ff, yellow = 0xffff00, white = 0xffffff, black = 0;

QColor colour(uint32_t rgb)
{
    return QColor::fromRgb(rgb);
}

class Events : public CaptureStreamEvents {
public:
    void recordingStarted(uint64_t stamp) override { note([&] { started = stamp; }); }
    void recordingFinished() override { note([&] { ++finished; }); }
    void recordingFailed(const Error& error) override { note([&] { failed = error.message(); }); }
    void streamStopped(const Error& error) override { note([&] { stopped = error.message(); }); }
    void microphoneSamples(const float*, size_t frames, int) override { note([&] { microphoneFrames += frames; }); }

    bool waitFinished(std::chrono::seconds limit = 15s)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, limit, [&] { return finished > 0 || !failed.isEmpty(); }) && finished > 0;
    }

    std::mutex mutex;
    std::condition_variable changed;
    uint64_t started = 0;
    int finished = 0;
    QString failed, stopped;
    size_t microphoneFrames = 0;

private:
    template <class F> void note(F change)
    {
        {
            std::lock_guard lock(mutex);
            change();
        }
        changed.notify_all();
    }
};

CaptureDisplay screen()
{
    X11CaptureService service;
    const auto displays = service.shareableContent(false, true).displays;
    return displays.isEmpty() ? CaptureDisplay{} : displays.first();
}

StreamConfiguration configuration(QSize size, int fps = 30)
{
    StreamConfiguration c;
    c.size = size;
    c.framesPerSecond = fps;
    return c;
}

struct Recording {
    QTemporaryDir folder;
    QString file = folder.filePath("segment.mp4");
    Events events;
};

// Records for `duration` while `during` runs, then stops and waits.
void record(Recording& r, const CaptureFilter& filter, const StreamConfiguration& c, std::chrono::milliseconds duration)
{
    X11CaptureService service;
    auto stream = service.startStream(filter, c, r.file, r.events);
    std::this_thread::sleep_for(duration);
    stream->stop();
    ASSERT_TRUE(r.events.waitFinished()) << r.events.failed.toStdString();
}

} // namespace

// Each test keeps to its own corner of the shared test display.
TEST(X11CaptureStream, DisplayCaptureFollowsAWindowRepaintedEvery33ms)
{
    TestWindow window(QRect(20, 20, 200, 150), red);
    const std::vector<uint32_t> palette{red, green, blue, yellow};
    window.animate(palette, 33);
    Recording r;
    StreamConfiguration config = configuration(QSize(320, 240));
    config.sourceRect = QRect(0, 0, 320, 240);
    record(r, CaptureFilter::ofDisplay(screen()), config, 1000ms);
    window.destroy();

    EXPECT_GT(r.events.started, 0u);
    EXPECT_EQ(r.events.finished, 1);
    const auto video = test::decodeVideo(r.file, 320, 240);
    // Every frame shows one of the painted colours, and the frames follow the
    // repaints. (The frame rate itself is the benchmark's to measure.)
    int changes = 0;
    for (size_t i = 0; i < video.frames.size(); ++i) {
        const QColor seen = video.pixel(i, 120, 95);
        EXPECT_TRUE(std::any_of(palette.begin(), palette.end(), [&](uint32_t c) { return test::near(seen, colour(c)); })) << i;
        changes += i > 0 && !test::near(seen, video.pixel(i - 1, 120, 95));
    }
    EXPECT_GE(changes, 3) << "of " << video.frames.size() << " frames";
}

TEST(X11CaptureStream, RegionKeepsItsOffsetAndIdleScreenGivesAFrameASecond)
{
    TestWindow window(QRect(20, 900, 64, 48), blue);
    Recording r;
    StreamConfiguration c = configuration(QSize(200, 100));
    c.sourceRect = QRect(0, 890, 200, 100);
    record(r, CaptureFilter::ofDisplay(screen()), c, 2500ms);

    const auto video = test::decodeVideo(r.file, 200, 100);
    ASSERT_FALSE(video.frames.empty());
    EXPECT_TRUE(test::near(video.pixel(0, 24, 14), colour(blue)));
    EXPECT_TRUE(test::near(video.pixel(0, 80, 55), colour(blue)));
    EXPECT_FALSE(test::near(video.pixel(0, 18, 8), colour(blue)));
    // Nothing moves: one frame a second plus the first and the last, and the
    // track still lasts to the stop.
    EXPECT_GE(video.frames.size(), 3u);
    EXPECT_LE(video.frames.size(), 6u);
    EXPECT_NEAR(test::streamValue(r.file, "v:0", "duration"), 2.5, 0.2);
}

// A grabber kept busy past its frame times (its delivery sleeps three of them)
// counts every frame time it never took.
TEST(ScreenGrabber, FrameTimesPassedWhileBusyAreCountedAsMissed)
{
    TestWindow window(QRect(400, 20, 100, 80), red);
    window.animate({red, green}, 15);
    constexpr int fps = 30;
    std::mutex mutex;
    std::condition_variable changed;
    int delivered = 0;
    const auto started = std::chrono::steady_clock::now();
    ScreenGrabber grabber(
        ScreenGrabber::Options{CaptureFilter::ofDisplay(screen()), QRect(400, 20, 160, 120), fps, false, false},
        [&](std::shared_ptr<CapturedFrame>) {
            std::this_thread::sleep_for(100ms);
            {
                std::lock_guard lock(mutex);
                ++delivered;
            }
            changed.notify_all();
        },
        [](const Error&) {});
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, 20s, [&] { return delivered >= 6; }));
    }
    grabber.stop();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Each frame but the last is followed by at least two frame times gone by,
    // and no more go missing than have passed.
    EXPECT_GE(grabber.missedFrames(), uint64_t(2 * (delivered - 1)));
    EXPECT_LE(grabber.missedFrames(), uint64_t(seconds * fps) + 1);
}

TEST(X11CaptureStream, ResizedWindowStaysInsideTheFittedRectangleAndItsCloseStopsTheStream)
{
    auto window = std::make_unique<TestWindow>(QRect(900, 100, 640, 480), white);
    window->fill(white, red, 4);
    X11CaptureService service;
    CaptureWindow target;
    target.id = window->id();
    target.frame = QRect(900, 100, 640, 480);
    Recording r;
    auto stream = service.startStream(CaptureFilter::ofWindow(target), configuration(QSize(640, 480)), r.file, r.events);
    std::this_thread::sleep_for(600ms);
    window->resize(800, 400);
    window->fill(white, red, 4);
    std::this_thread::sleep_for(600ms);
    window->destroy();
    ASSERT_TRUE(r.events.waitFinished());
    EXPECT_EQ(r.events.stopped, QString("Das aufgenommene Fenster wurde geschlossen."));
    stream.reset();

    const auto video = test::decodeVideo(r.file, 640, 480);
    ASSERT_GE(video.frames.size(), 2u);
    const size_t last = video.frames.size() - 1;
    // 800 × 400 fitted into 640 × 480: 640 × 320, 80 rows of black above.
    EXPECT_TRUE(test::near(video.pixel(0, 1, 240), colour(red), 60));
    EXPECT_TRUE(test::near(video.pixel(0, 320, 240), colour(white)));
    EXPECT_TRUE(test::near(video.pixel(last, 320, 40), colour(black)));
    EXPECT_TRUE(test::near(video.pixel(last, 320, 81), colour(red), 60));
    EXPECT_TRUE(test::near(video.pixel(last, 1, 240), colour(red), 60));
    EXPECT_TRUE(test::near(video.pixel(last, 320, 240), colour(white)));
}

TEST(X11CaptureStream, PointerIsDrawnOnlyWhenAsked)
{
    TestWindow window(QRect(1780, 940, 120, 120), white);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_warp_pointer(c, XCB_NONE, root, 0, 0, 0, 0, 1840, 1000);
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // the warp is done
    for (bool shows : {false, true}) {
        SCOPED_TRACE(shows);
        Recording r;
        StreamConfiguration config = configuration(QSize(120, 120));
        config.sourceRect = QRect(1780, 940, 120, 120);
        config.showsCursor = shows;
        record(r, CaptureFilter::ofDisplay(screen()), config, 300ms);
        const auto video = test::decodeVideo(r.file, 120, 120);
        ASSERT_FALSE(video.frames.empty());
        int marked = 0;
        for (size_t i = 0; i < video.frames.size(); ++i) {
            int inFrame = 0;
            for (int y = 50; y < 80; ++y)
                for (int x = 50; x < 80; ++x)
                    inFrame += !test::near(video.pixel(i, x, y), colour(white));
            marked = std::max(marked, inFrame);
        }
        if (shows)
            EXPECT_GT(marked, 10);
        else
            EXPECT_EQ(marked, 0);
    }
    xcb_disconnect(c);
}

TEST(X11CaptureStream, ExcludedApplicationIsPaintedOverWithWhatLiesBeneath)
{
    TestWindow below(QRect(1700, 20, 200, 200), red);
    below.animate({red, green}, 100);
    const int64_t foreignPid = 4000000; // larger than any pid_max
    TestWindow panel(QRect(1750, 70, 100, 100), blue, foreignPid);
    Recording r;
    StreamConfiguration config = configuration(QSize(200, 200));
    config.sourceRect = QRect(1700, 20, 200, 200);
    record(r, CaptureFilter::excludingApplication(screen(), foreignPid, {}), config, 800ms);
    below.destroy();

    const auto video = test::decodeVideo(r.file, 200, 200);
    ASSERT_GE(video.frames.size(), 5u);
    for (size_t i = 0; i < video.frames.size(); ++i) {
        const QColor centre = video.pixel(i, 100, 100);
        EXPECT_FALSE(test::near(centre, colour(blue))) << i;
        // The window beneath may repaint between the grab and the paint-over.
        EXPECT_TRUE(test::near(centre, colour(red)) || test::near(centre, colour(green))) << i;
    }
}

// A window shaped to a line and a block, as a drawing layer is: where its
// shape shows, the frames show what lies beneath.
TEST(X11CaptureStream, ShapedExcludedWindowIsPaintedOverWhereItsShapeShows)
{
    const QRect area(1100, 700, 300, 200);
    TestWindow below(area, green);
    TestWindow layer(area, blue, 4000000);
    {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        const xcb_rectangle_t shape[] = {{20, 50, 260, 5}, {200, 150, 40, 40}};
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, layer.id(), 0, 0, 2,
                             shape);
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        xcb_disconnect(c);
    }
    Recording r;
    StreamConfiguration config = configuration(area.size());
    config.sourceRect = area;
    record(r, CaptureFilter::excludingApplication(screen(), 4000000, {}), config, 600ms);

    const auto video = test::decodeVideo(r.file, area.width(), area.height());
    ASSERT_GE(video.frames.size(), 2u);
    for (size_t i = 0; i < video.frames.size(); ++i)
        for (QPoint at : {QPoint(30, 52), QPoint(270, 52), QPoint(220, 170), QPoint(150, 120)})
            EXPECT_TRUE(test::near(video.pixel(i, at.x(), at.y()), colour(green))) << i << " " << at.x() << "," << at.y();
}

// The excluded windows change during the take: the layer's shape moves and
// a second window opens. Frames taken after each change hide them as well.
TEST(X11CaptureStream, PaintOverFollowsShapesAndWindowsThatChangeDuringTheTake)
{
    const QRect area(1100, 420, 300, 200);
    TestWindow below(area, green);
    TestWindow layer(area, blue, 4000000);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const auto reshape = [&](xcb_rectangle_t box) {
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, layer.id(), 0, 0, 1,
                             &box);
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    };
    reshape({20, 20, 40, 40});
    Recording r;
    StreamConfiguration config = configuration(area.size());
    config.sourceRect = area;
    {
        X11CaptureService service;
        auto stream = service.startStream(CaptureFilter::excludingApplication(screen(), 4000000, {}), config, r.file,
                                          r.events);
        std::this_thread::sleep_for(300ms);
        reshape({200, 120, 60, 60});
        TestWindow later(QRect(area.topLeft() + QPoint(100, 20), QSize(60, 60)), yellow, 4000000);
        std::this_thread::sleep_for(300ms);
        stream->stop();
        ASSERT_TRUE(r.events.waitFinished()) << r.events.failed.toStdString();
    }
    xcb_disconnect(c);

    const auto video = test::decodeVideo(r.file, area.width(), area.height());
    ASSERT_GE(video.frames.size(), 2u);
    for (size_t i = 0; i < video.frames.size(); ++i)
        for (QPoint at : {QPoint(40, 40), QPoint(230, 150), QPoint(130, 50)})
            EXPECT_TRUE(test::near(video.pixel(i, at.x(), at.y()), colour(green))) << i << " " << at.x() << "," << at.y();
}

TEST(X11CaptureStream, SystemAudioComesFirstAndTheMicrophoneLast)
{
    Recording r;
    StreamConfiguration config = configuration(QSize(320, 240));
    config.sourceRect = QRect(0, 0, 320, 240);
    config.capturesAudio = true;
    config.capturesMicrophone = true;
    // The test server's monitor may start over a second late under load.
    record(r, CaptureFilter::ofDisplay(screen()), config, 3500ms);

    ASSERT_EQ(test::streamCount(r.file, "a"), 2);
    const auto system = test::decodeAudio(r.file, 0);
    const auto microphone = test::decodeAudio(r.file, 1);
    // A source may start late (a monitor waits for its output's next
    // block): the track is filled with silence up to its first sound.
    auto sounding = [](const std::vector<float>& samples) {
        const auto first = std::find_if(samples.begin(), samples.end(), [](float x) { return std::abs(x) > 0.01f; });
        return std::vector<float>(first, samples.end());
    };
    const std::vector<float> systemTail = sounding(system), microphoneTail = sounding(microphone);
    ASSERT_GT(systemTail.size(), 4800u);
    ASSERT_GT(microphoneTail.size(), 4800u);
    EXPECT_GT(test::toneStrength(systemTail, 440), 0.5) << test::describeTone(systemTail, 440).toStdString();
    // The sound stays whole once it flows: the server's first timing report
    // must not shift the track and make the writer patch it with silence.
    const std::vector<double> blocks = test::toneStrengths(systemTail, 440);
    EXPECT_LE(std::count_if(blocks.begin(), blocks.end(), [](double share) { return share < 0.9; }), 1)
        << test::describeTone(systemTail, 440).toStdString();
    EXPECT_LT(test::toneStrength(systemTail, 1000), 0.05);
    EXPECT_GT(test::toneStrength(microphoneTail, 1000), 0.5) << test::describeTone(microphoneTail, 1000).toStdString();
    EXPECT_LT(test::toneStrength(microphoneTail, 440), 0.05);
    EXPECT_GT(r.events.microphoneFrames, 48000u);
    for (const char* track : {"a:0", "a:1"})
        EXPECT_NEAR(test::streamValue(r.file, track, "start_time"), test::streamValue(r.file, "v:0", "start_time"), 1.0 / 30);
}

// The sound of a segment lasts as long as its picture: the stop waits for
// the sound taken before the last frame ended. Several stops, as a take
// with pauses has.
TEST(X11CaptureStream, SoundLastsToTheEndOfThePictureAtEveryStop)
{
    for (int segment = 0; segment < 3; ++segment) {
        SCOPED_TRACE(segment);
        Recording r;
        StreamConfiguration config = configuration(QSize(160, 120));
        config.sourceRect = QRect(1600, 400, 160, 120);
        config.capturesMicrophone = true;
        record(r, CaptureFilter::ofDisplay(screen()), config, 1000ms);

        const double videoEnd = test::streamValue(r.file, "v:0", "start_time") + test::streamValue(r.file, "v:0", "duration");
        const std::vector<float> samples = test::decodeAudioOnMovieClock(r.file, 0);
        size_t last = samples.size();
        while (last > 0 && std::abs(samples[last - 1]) < 0.05f)
            --last;
        ASSERT_GT(last, 0u);
        // The tone (1 kHz) is loud at least every half millisecond: its last
        // loud sample is where the track's sound ends. The sound server hands
        // sound over in 10 ms fragments, and on a loaded machine the last one
        // may end within a fragment of the picture's end.
        EXPECT_GE(double(last) / 48000, videoEnd - 0.010);
    }
}

// The writer of the kill test, started as a child process of it. It prints
// "started" and the seconds from the request to the stream's start report.
TEST(X11CaptureStream, DISABLED_RecordsUntilKilled)
{
    const QString file = qEnvironmentVariable("VIDO_KILLED_SEGMENT");
    ASSERT_FALSE(file.isEmpty());
    struct : Events {
        void recordingStarted(uint64_t stamp) override
        {
            std::printf("asked %llu started %llu\n", static_cast<unsigned long long>(asked),
                        static_cast<unsigned long long>(stamp));
            std::fflush(stdout);
        }
        uint64_t asked = 0;
    } events;
    X11CaptureService service;
    StreamConfiguration config = configuration(QSize(640, 360));
    config.sourceRect = QRect(400, 400, 640, 360);
    config.capturesAudio = true;
    config.capturesMicrophone = true;
    events.asked = monotonicNanoseconds();
    auto stream = service.startStream(CaptureFilter::ofDisplay(screen()), config, file, events);
    std::this_thread::sleep_for(60s);
}

// A moving screen and a still one (one frame a second, which an encoder that
// holds frames back would keep off the disk for many seconds).
TEST(X11CaptureStream, KilledWriterLeavesAReadableSegment)
{
    struct Case {
        bool moving;
        double kept; // seconds on disk before the kill
    };
    for (const Case& c : {Case{true, 1.5}, Case{false, 1.0}}) {
        SCOPED_TRACE(c.moving ? "moving" : "still");
        QTemporaryDir folder;
        const QString file = folder.filePath("killed.mp4");
        TestWindow window(QRect(700, 600, 100, 100), red);
        if (c.moving)
            window.animate({red, green, blue}, 40);
        QProcess writer;
        ASSERT_TRUE(
            test::startChildTest(writer, "X11CaptureStream.DISABLED_RecordsUntilKilled", "VIDO_KILLED_SEGMENT", file));
        QByteArray out;
        while (!out.contains("started ") || !out.endsWith('\n')) {
            ASSERT_TRUE(writer.waitForReadyRead(10000)) << out.toStdString();
            out += writer.readAllStandardOutput();
        }
        // The take records from its first frame on: one taken after the ask.
        const QList<QByteArray> words = out.mid(out.indexOf("asked ")).trimmed().split(' ');
        ASSERT_EQ(words.size(), 4) << out.toStdString();
        EXPECT_GE(words[3].toULongLong(), words[1].toULongLong());
        // Killed once `kept` seconds are on disk, however long that took.
        const auto onDisk = [&] {
            QByteArray duration;
            test::run("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", file}, &duration);
            return duration.trimmed().toDouble();
        };
        for (int turn = 0; turn < 600 && onDisk() < c.kept; ++turn)
            std::this_thread::sleep_for(100ms);
        writer.kill(); // SIGKILL
        writer.waitForFinished();
        window.destroy();

        EXPECT_GE(onDisk(), c.kept);
        EXPECT_EQ(test::run("ffmpeg", {"-v", "error", "-i", file, "-map", "0", "-f", "null", "-"}), QString());
        EXPECT_EQ(test::streamCount(file, "a"), 2);
    }
}

// A source gone before the start leaves no file for the take to list.
TEST(X11CaptureStream, WindowClosedBeforeTheStartLeavesNoFile)
{
    TestWindow window(QRect(1600, 600, 80, 60), green);
    CaptureWindow target;
    target.id = window.id();
    target.frame = QRect(1600, 600, 80, 60);
    window.destroy();
    Recording r;
    X11CaptureService service;
    EXPECT_THROW(service.startStream(CaptureFilter::ofWindow(target), configuration(QSize(80, 60)), r.file, r.events), Error);
    EXPECT_FALSE(QFile::exists(r.file));
    EXPECT_TRUE(r.events.failed.isEmpty());
}

TEST(X11CaptureService, ListsTheDisplayWindowsAndTheOwnProcess)
{
    TestWindow window(QRect(10, 10, 50, 40), green, getpid());
    X11CaptureService service;
    const ShareableContent content = service.shareableContent(false, true);
    ASSERT_FALSE(content.displays.isEmpty());
    EXPECT_EQ(content.displays.first().frame, QRect(0, 0, 1920, 1080));
    const auto found = std::find_if(content.windows.begin(), content.windows.end(),
                                    [&](const CaptureWindow& w) { return w.id == window.id(); });
    ASSERT_NE(found, content.windows.end());
    EXPECT_EQ(found->pid, getpid());
    EXPECT_EQ(found->frame, QRect(10, 10, 50, 40));
    EXPECT_TRUE(content.applications.contains(CaptureApplication{getpid()}));
    EXPECT_FALSE(service.microphones().isEmpty());
}

// At the display's own size no scaling happens: the still must still own its
// pixels once the frame it came from is gone.
TEST(X11CaptureService, StillAtTheDisplaysSizeKeepsItsPixels)
{
    TestWindow window(QRect(100, 100, 200, 150), yellow);
    X11CaptureService service;
    const CaptureDisplay display = service.shareableContent(false, true).displays.first();
    const QImage still = service.stillImage(CaptureFilter::ofDisplay(display), display.frame.size());
    ASSERT_EQ(still.size(), display.frame.size());
    EXPECT_EQ(QColor(still.pixel(200, 175)), colour(yellow));
}
