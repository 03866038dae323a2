#pragma once

#include "platform/capture/CaptureService.h"
#include "store/RecorderPhase.h"

#include <QJsonValue>
#include <QRect>

#include <optional>

namespace vido {

// Where and for how long the drawing of a take shows, and its clock: the
// steps that decide whether the drawing layer opens at all.
struct LiveDrawingPlan {
    static constexpr double defaultDuration = 3;

    QRect area; // root pixels
    double strokeDuration = defaultDuration;
    double completedDuration = 0;
    double screenUptime = 0;

    // What the recorder tells about the running take.
    struct Reading {
        RecorderPhase phase = RecorderPhase::ready;
        bool usbSource = false;
        bool canShowHUD = false;
        std::optional<CaptureFilter> filter{};
        std::optional<double> screenUptime{};
        double completedDuration = 0;
        // The region of a display capture, in the display's pixels.
        std::optional<QRect> sourceRect{};
        // A window capture follows the window: its frame now, when found.
        std::optional<QRect> windowFrame{};
        bool hasScreens = true;
        QJsonValue storedDuration{}; // "LiveDrawingDuration"
    };

    // None when no drawing may open: not recording, a USB device, panels
    // the capture would show, no start time or an empty area.
    static std::optional<LiveDrawingPlan> make(const Reading& reading);
    // Missing, non-finite or not positive: 3; otherwise 1 … 15.
    static double duration(const QJsonValue& stored);
    // Seconds on the take's time line at `uptime` (CLOCK_MONOTONIC seconds).
    double takeTime(double uptime) const;
};

} // namespace vido
