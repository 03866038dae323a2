// The two halves of bench/capture.sh: a client that animates the test
// display, and our capture of it into a segment.
//   bench_capture_record animate box|screen <seconds>
//   bench_capture_record record <file> <seconds> <fps> h264|hevc
#include "platform/capture/X11CaptureService.h"

#include <xcb/xcb.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

using namespace vido;
using namespace std::chrono;

namespace {

int animate(bool wholeScreen, double seconds)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const int width = wholeScreen ? screen->width_in_pixels : 400;
    const int height = wholeScreen ? screen->height_in_pixels : 300;
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t values[] = {0x202020, 1};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 200, 200, uint16_t(width), uint16_t(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(c, window);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, window, 0, nullptr);
    const auto start = steady_clock::now();
    for (int frame = 0; duration<double>(steady_clock::now() - start).count() < seconds; ++frame) {
        // A changing background and a moving bar: every pixel changes.
        const uint32_t background = 0x102030u + uint32_t(frame % 64) * 0x030201u;
        xcb_change_gc(c, gc, XCB_GC_FOREGROUND, &background);
        xcb_rectangle_t whole{0, 0, uint16_t(width), uint16_t(height)};
        xcb_poly_fill_rectangle(c, window, gc, 1, &whole);
        const uint32_t bar = 0xffd020;
        xcb_change_gc(c, gc, XCB_GC_FOREGROUND, &bar);
        xcb_rectangle_t moving{int16_t((frame * 7) % width), 0, 40, uint16_t(height)};
        xcb_poly_fill_rectangle(c, window, gc, 1, &moving);
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        std::this_thread::sleep_until(start + microseconds(16667) * (frame + 1));
    }
    xcb_disconnect(c);
    return 0;
}

struct Events : CaptureStreamEvents {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    QString failure;
    void recordingStarted(uint64_t) override {}
    void recordingFinished() override
    {
        std::lock_guard lock(mutex);
        finished = true;
        done.notify_all();
    }
    void recordingFailed(const Error& error) override
    {
        std::lock_guard lock(mutex);
        failure = error.message();
        finished = true;
        done.notify_all();
    }
    void streamStopped(const Error& error) override { recordingFailed(error); }
    void microphoneSamples(const float*, size_t, int) override {}
};

int record(const char* file, double seconds, int fps, bool hevc)
{
    X11CaptureService service;
    const ShareableContent content = service.shareableContent(false, true);
    if (content.displays.isEmpty())
        return 1;
    StreamConfiguration configuration;
    configuration.size = content.displays.first().frame.size();
    configuration.framesPerSecond = fps;
    configuration.codec = hevc ? CaptureCodec::hevc : CaptureCodec::h264;
    Events events;
    auto stream = service.startStream(CaptureFilter::ofDisplay(content.displays.first()), configuration, file, events);
    std::this_thread::sleep_for(duration<double>(seconds));
    stream->stop();
    std::unique_lock lock(events.mutex);
    events.done.wait(lock, [&] { return events.finished; });
    if (!events.failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(events.failure));
        return 1;
    }
    std::printf("dropped=%llu\n", static_cast<unsigned long long>(stream->droppedFrames()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "animate") == 0)
        return animate(std::strcmp(argv[2], "screen") == 0, std::atof(argv[3]));
    if (argc == 6 && std::strcmp(argv[1], "record") == 0)
        return record(argv[2], std::atof(argv[3]), std::atoi(argv[4]), std::strcmp(argv[5], "hevc") == 0);
    std::fprintf(stderr, "usage: %s animate box|screen <s> | record <file> <s> <fps> h264|hevc\n", argv[0]);
    return 2;
}
