#pragma once

#include <QSet>
#include <QString>

#include <cstdint>

namespace vido {

// The windows over the recorded display that show its desktop picture above
// the desktop icons (recorder window subsystem).
class DesktopCover {
public:
    virtual ~DesktopCover() = default;
    // Replaces earlier covers with one over the display, when it exists.
    virtual void show(const QString& displayID) = 0;
    virtual void hide() = 0;
    virtual QSet<uint32_t> windowNumbers() const = 0;
};

} // namespace vido
