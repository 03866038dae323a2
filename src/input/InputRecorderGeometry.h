#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <optional>

namespace vido {

// The frontmost window of the focused application.
struct InputRecorderForegroundWindow {
    uint32_t id = 0;
    QRectF bounds; // global display points
};

// Where on the screen the recorded picture comes from and how large the
// recorded video is, so pointer positions can be stored normalised to the
// canvas and keys attributed to the recorded window or area.
struct InputRecorderGeometry {
    // What the capture's content filter includes, as the recording
    // controller knows it: the first included window or display.
    struct Filter {
        enum class Style { display, window, other };
        struct Window {
            uint32_t number = 0;
            std::optional<int32_t> ownerPID;
            QRectF frame;
        };
        Style style = Style::other;
        std::optional<Window> window;
        std::optional<QRectF> displayBounds;
    };

    // Absent for display and region captures.
    std::optional<uint32_t> window;
    std::optional<int32_t> owner;
    // Global display points, origin top left of the main display, y downwards.
    QRectF initialBounds;
    // Pixels of the recorded video.
    QSizeF canvas;

    bool operator==(const InputRecorderGeometry&) const = default;

    // Nothing without a positive size or a usable window or display; a
    // region is given in the display's own points.
    static std::optional<InputRecorderGeometry> make(const Filter& filter, const std::optional<QRectF>& region,
                                                     int width, int height);

    // The point normalised to the canvas (the bounds fitted in keeping their
    // aspect ratio, centred; y downwards), or nothing outside the bounds.
    std::optional<QPointF> canvasPoint(QPointF point, const QRectF& bounds) const;
    // Whether a key belongs to the recorded window or area.
    bool keyTargetInScope(const std::optional<InputRecorderForegroundWindow>& foreground, const QRectF& bounds,
                          QPointF location) const;
};

} // namespace vido
