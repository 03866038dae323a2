#pragma once

#include "guides/types/StepTarget.h"
#include "platform/a11y/AccessibleElements.h"
#include "platform/input/WindowServer.h"

#include <QList>
#include <QString>
#include <optional>

namespace vido::StepTargetWalk {

// What a walk knows besides the element.
struct Context {
    // The application's name and lower-case identity.
    QString app;
    QString bundle;
    int32_t pid = 0;
    // Absent for display and area captures.
    std::optional<uint32_t> recordedWindow;
    // Root coordinates; a focus sample has no click point.
    std::optional<QPointF> click;
    QRectF bounds;
    // The display's windows, front to back.
    QList<ListedWindow> windows;
};

// From the element up to the control that matters, with its application,
// window and texts; nothing for a password field, a click outside the
// element and a window other than the recorded one.
std::optional<StepTarget> resolve(const AccessibleNode& hit, const Context& context);

// The first window of the process whose centre and size match the frame, or
// (without a frame) the first normal window holding the point.
std::optional<uint32_t> windowNumber(const QList<ListedWindow>& windows, int32_t pid, const std::optional<QRectF>& frame,
                                     const std::optional<QPointF>& point);

// White space runs as single spaces, at most 160 characters; nothing when empty.
std::optional<QString> normalizedText(const std::optional<QString>& text);

} // namespace vido::StepTargetWalk
