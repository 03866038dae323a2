#pragma once

#include <QRectF>
#include <cstdint>
#include <optional>

namespace vido {

// What the accessibility bus tells about the focused element of one
// process, read in one go. Rectangles are root coordinates.
struct FocusReading {
    // The window holding the element; absent when it could not be read.
    std::optional<QRectF> frame;
    bool isProtected = false;
    std::optional<QRectF> elementFrame;
    // Character extents at the end of the selection; absent without text.
    std::optional<QRectF> caret;

    bool operator==(const FocusReading&) const = default;
};

// What the focus events tell of protected elements.
struct ProtectedFocus {
    // False when the events could not be asked in time: nothing is known.
    bool answered = true;
    // The CLOCK_MONOTONIC nanoseconds up to which a protected element had
    // the focus (now while one has it); nothing when none had it.
    std::optional<uint64_t> until;
};

class AccessibilityFocus {
public:
    virtual ~AccessibilityFocus() = default;

    // The accessibility bus answers.
    virtual bool trusted() = 0;
    // The focused element of the process; nothing when it has none, does
    // not answer in time or is not on the bus.
    virtual std::optional<FocusReading> reading(int32_t pid) = 0;
    // What the focus events seen so far tell of protected elements.
    virtual ProtectedFocus protectedFocus() = 0;

    // The process-wide reader of the AT-SPI bus.
    static AccessibilityFocus& real();
};

} // namespace vido
