#pragma once

#include "platform/capture/CaptureService.h"

#include <QList>
#include <QPoint>
#include <QRect>

namespace vido {

// A screen as the picker covers it: where its panel goes (logical pixels)
// and which root pixels it shows.
struct OverlayScreen {
    QRect geometry;
    QRect rootRect;
    double devicePixelRatio = 1;
    friend bool operator==(const OverlayScreen&, const OverlayScreen&) = default;
};

struct PlannedPanel {
    OverlayScreen screen;
    CaptureDisplay display;
    QList<CaptureWindow> candidates; // front to back, touching the display
};

// Which panels the source picker shows and what each may offer.
namespace CaptureOverlayPlan {

constexpr int minimumWindowWidth = 80;
constexpr int minimumWindowHeight = 60;

// The windows that may be picked, front to back: on screen, layer 0, at
// least 80 × 60, not of `ownPid`. Windows missing from `frontToBack` go last
// in the content's order.
QList<CaptureWindow> candidates(const ShareableContent& content, const QList<uint32_t>& frontToBack, int64_t ownPid);

// One panel per screen whose root rectangle is a display of the content, in
// the screens' order.
QList<PlannedPanel> panels(const QList<OverlayScreen>& screens, const ShareableContent& content,
                           const QList<CaptureWindow>& candidates);

// The panel under the pointer, else the first.
qsizetype keyPanel(const QList<PlannedPanel>& panels, QPoint pointer);

} // namespace CaptureOverlayPlan

} // namespace vido
