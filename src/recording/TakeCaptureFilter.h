#pragma once

#include "platform/capture/CaptureService.h"

#include <optional>

namespace vido {

class DesktopCover;
class SpeakerNotes;
class RecorderTeleprompter;

// The filter a take captures, derived from the one the user chose so that
// the application's panels stay out and the desktop cover stays in.
struct TakeCaptureFilter {
    CaptureFilter filter;
    // The capture keeps the application's own windows out, so the heads-up
    // display may be shown.
    bool shielded = false;

    struct Inputs {
        std::optional<CaptureWindow> selectedWindow;
        std::optional<CaptureDisplay> selectedDisplay;
        bool hideDesktopIcons = false;
        // Absent until their subsystems exist.
        RecorderTeleprompter* teleprompter = nullptr;
        SpeakerNotes* speakerNotes = nullptr;
        DesktopCover* desktopCover = nullptr;
        int64_t ownPid = 0;
    };

    // Throws CaptureOverlayFailure when the panels cannot be kept out.
    static TakeCaptureFilter make(const CaptureFilter& chosen, const Inputs& inputs, CaptureService& capture);
};

} // namespace vido
