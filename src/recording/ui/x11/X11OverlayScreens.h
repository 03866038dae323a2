#pragma once

#include "recording/ui/OverlayScreens.h"

class QScreen;

namespace vido {

// Qt's screens (one per RandR monitor) with the root pixels each shows: the
// monitor of the same name, else the screen's geometry in device pixels.
// Any screen added, removed or moved counts as a change.
class X11OverlayScreens final : public OverlayScreens {
    Q_OBJECT
public:
    explicit X11OverlayScreens(QObject* parent = nullptr);
    QList<OverlayScreen> screens() const override;

private:
    void watch(QScreen* screen);
};

} // namespace vido
