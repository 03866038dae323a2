#pragma once

#include "platform/capture/CaptureService.h"

#include <QRectF>

#include <functional>
#include <optional>

namespace vido {

// The application's own source chooser, one panel per screen (recorder
// window subsystem). Until it exists the recorder has none and falls back.
class CaptureOverlay {
public:
    enum class Mode { display, window, region };
    struct Selection {
        enum class Kind { display, window, system, cancelled };
        Kind kind = Kind::cancelled;
        CaptureDisplay display;
        std::optional<QRectF> region; // normalised to the display, 0…1
        CaptureWindow window;
    };
    // Called on the main thread; `startAtOnce` only for "Aufnehmen". The
    // recorder may release the chooser from inside this call.
    using Completion = std::function<void(const Selection&, bool startAtOnce)>;

    virtual ~CaptureOverlay() = default;
    // Shows a panel on every screen that matches a display of the content;
    // false when none could be shown (the completion is then dropped).
    virtual bool present(const ShareableContent& content, Mode mode, Completion completion) = 0;
};

} // namespace vido
