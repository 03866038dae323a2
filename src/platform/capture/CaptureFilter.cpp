#include "platform/capture/CaptureService.h"

namespace vido {

CaptureFilter CaptureFilter::ofDisplay(const CaptureDisplay& display)
{
    CaptureFilter filter;
    filter.display = display;
    return filter;
}

CaptureFilter CaptureFilter::ofWindow(const CaptureWindow& window)
{
    CaptureFilter filter;
    filter.style = Style::window;
    filter.window = window;
    return filter;
}

CaptureFilter CaptureFilter::excludingApplication(const CaptureDisplay& display, int64_t pid, QList<uint32_t> exceptedWindows)
{
    CaptureFilter filter = ofDisplay(display);
    filter.excludedPid = pid;
    filter.exceptedWindows = std::move(exceptedWindows);
    return filter;
}

QSize CaptureFilter::contentSize() const
{
    return style == Style::window ? window.frame.size() : display.frame.size();
}

} // namespace vido
