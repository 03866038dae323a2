#pragma once

#include "teleprompter/types/ProjectScripts.h"
#include "store/RecorderPhase.h"

#include <QList>

#include <cstdint>
#include <optional>

namespace vido {

// What the recorder asks of the teleprompter (its own subsystem).
class RecorderTeleprompter {
public:
    virtual ~RecorderTeleprompter() = default;
    // A script is prompted during the take: the prompt panel is on screen.
    virtual bool activeTake() const = 0;
    // The prompt panel's window, when it exists and has a positive number.
    virtual std::optional<uint32_t> panelWindowNumber() const = 0;

    // Every change of the recorder's phase or countdown, in order.
    virtual void recorderStateChanged(RecorderPhase phase, std::optional<int> countdown, bool canShowHUD) = 0;
    virtual void beginTake(const ProjectScripts& scripts) = 0;
    // Whether the panel can be kept out of a display capture.
    virtual bool canExcludeFromCapture(bool displayKnown, bool screenCaptureAccess) const = 0;
    virtual void hidePanel() = 0;

    // False for no windows; otherwise true when none of them is the panel.
    static bool windowsWithoutPanel(const QList<uint32_t>& windows, std::optional<uint32_t> panel)
    {
        return !windows.isEmpty() && (!panel || !windows.contains(*panel));
    }
};

} // namespace vido
