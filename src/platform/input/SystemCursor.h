#pragma once

#include <QImage>
#include <cstdint>
#include <optional>

namespace vido {

// The cursor image the display shows, with its identity.
struct CursorImage {
    uint64_t serial = 0;
    // Premultiplied ARGB, one pixel per point.
    QImage image;
    int hotX = 0;
    int hotY = 0;
};

class SystemCursor {
public:
    virtual ~SystemCursor() = default;

    // The identity of the current cursor; nothing when the display cannot
    // tell. Cheap: no image is fetched.
    virtual std::optional<uint64_t> currentSerial() = 0;
    virtual std::optional<CursorImage> image() = 0;
};

} // namespace vido
