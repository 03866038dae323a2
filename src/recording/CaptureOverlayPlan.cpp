#include "recording/CaptureOverlayPlan.h"

#include <algorithm>
#include <limits>

namespace vido::CaptureOverlayPlan {

QList<CaptureWindow> candidates(const ShareableContent& content, const QList<uint32_t>& frontToBack, int64_t ownPid)
{
    QList<CaptureWindow> kept;
    for (const CaptureWindow& window : content.windows)
        if (window.onScreen && window.layer == 0 && window.frame.width() >= minimumWindowWidth
            && window.frame.height() >= minimumWindowHeight && (window.pid == 0 || window.pid != ownPid))
            kept.append(window);
    const auto position = [&](const CaptureWindow& window) {
        const qsizetype at = frontToBack.indexOf(window.id);
        return at < 0 ? std::numeric_limits<qsizetype>::max() : at;
    };
    std::stable_sort(kept.begin(), kept.end(),
                     [&](const CaptureWindow& a, const CaptureWindow& b) { return position(a) < position(b); });
    return kept;
}

QList<PlannedPanel> panels(const QList<OverlayScreen>& screens, const ShareableContent& content,
                           const QList<CaptureWindow>& candidates)
{
    QList<PlannedPanel> result;
    for (const OverlayScreen& screen : screens) {
        const auto display = std::find_if(content.displays.begin(), content.displays.end(),
                                          [&](const CaptureDisplay& d) { return d.frame == screen.rootRect; });
        if (display == content.displays.end())
            continue;
        PlannedPanel panel{screen, *display, {}};
        for (const CaptureWindow& window : candidates)
            if (window.frame.intersects(display->frame))
                panel.candidates.append(window);
        result.append(panel);
    }
    return result;
}

qsizetype keyPanel(const QList<PlannedPanel>& panels, QPoint pointer)
{
    for (qsizetype i = 0; i < panels.size(); ++i)
        if (panels[i].screen.geometry.contains(pointer))
            return i;
    return 0;
}

} // namespace vido::CaptureOverlayPlan
