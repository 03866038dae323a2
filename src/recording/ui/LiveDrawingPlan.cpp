#include "recording/ui/LiveDrawingPlan.h"

#include <algorithm>
#include <cmath>

namespace vido {

std::optional<LiveDrawingPlan> LiveDrawingPlan::make(const Reading& reading)
{
    if (reading.phase != RecorderPhase::recording || reading.usbSource || !reading.canShowHUD || !reading.filter
        || !reading.screenUptime || !reading.hasScreens)
        return std::nullopt;
    const CaptureFilter& filter = *reading.filter;
    QRect area;
    if (filter.style == CaptureFilter::Style::window)
        area = reading.windowFrame.value_or(filter.window.frame);
    else if (reading.sourceRect)
        area = reading.sourceRect->translated(filter.display.frame.topLeft());
    else
        area = filter.display.frame;
    if (area.width() <= 0 || area.height() <= 0)
        return std::nullopt;
    return LiveDrawingPlan{area, duration(reading.storedDuration), reading.completedDuration, *reading.screenUptime};
}

double LiveDrawingPlan::duration(const QJsonValue& stored)
{
    // A NaN would pass through clamping undefined.
    if (!stored.isDouble() || !std::isfinite(stored.toDouble()) || stored.toDouble() <= 0)
        return defaultDuration;
    return std::clamp(stored.toDouble(), 1.0, 15.0);
}

double LiveDrawingPlan::takeTime(double uptime) const
{
    return completedDuration + std::max(0.0, uptime - screenUptime);
}

} // namespace vido
