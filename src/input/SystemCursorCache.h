#pragma once

#include "input/types/InputRecording.h"
#include "platform/input/SystemCursor.h"

#include <QString>
#include <optional>
#include <utility>

namespace vido {

// Turns the cursor the display shows into a PNG sprite with a content
// identifier, encoding only when the cursor changes. Main thread only.
class SystemCursorCache {
public:
    using Capture = std::pair<QString, CursorSprite>;

    std::optional<Capture> captureSystemCursor(SystemCursor& cursor);

    // The SHA-256 hex of the PNG followed by "width,height,hotX,hotY".
    static QString identifier(const CursorSprite& sprite);

private:
    std::optional<Capture> capture(const CursorImage& cursor);

    std::optional<uint64_t> previous_;
    std::optional<Capture> captured_;
};

} // namespace vido
