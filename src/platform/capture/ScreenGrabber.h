#pragma once

#include "platform/capture/CaptureService.h"
#include "platform/capture/CapturedFrame.h"

#include <xcb/xcb.h>

#include <atomic>
#include <functional>
#include <thread>

namespace vido {

// Takes the pictures of one stream on its own thread and its own X
// connection, paced by a CLOCK_MONOTONIC timer: a display (or a region of
// it) from the root window, or one window from its composite pixmap.
// Pictures are read over MIT-SHM only where XDamage reports change; an idle
// source still gives one frame a second and one at the stop. The pointer is
// drawn in when asked, and the windows of an excluded application are painted
// over with what lies beneath them.
class ScreenGrabber {
public:
    struct Options {
        CaptureFilter filter;
        std::optional<QRect> sourceRect; // relative to the display
        int framesPerSecond = 30;
        bool showsCursor = false;
        bool showMouseClicks = false;
    };
    using Deliver = std::function<void(std::shared_ptr<CapturedFrame>)>;
    using Lost = std::function<void(const Error&)>;

    // Throws Error when the source cannot be captured.
    ScreenGrabber(const Options& options, Deliver deliver, Lost lost);
    ~ScreenGrabber();
    ScreenGrabber(const ScreenGrabber&) = delete;
    ScreenGrabber& operator=(const ScreenGrabber&) = delete;

    // Takes the last frame and ends the thread.
    void stop();
    // Frame times that passed while the thread was busy elsewhere (an idle
    // source's unchanged frames are not missed).
    uint64_t missedFrames() const { return missed_.load(); }

private:
    struct State;
    void run();

    std::unique_ptr<State> state_;
    Deliver deliver_;
    Lost lost_;
    std::atomic<bool> stopping_{false};
    std::atomic<uint64_t> missed_{0};
    int wakeFd_ = -1;
    std::thread thread_;
};

} // namespace vido
