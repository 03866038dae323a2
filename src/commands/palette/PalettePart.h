#pragma once

#include "commands/palette/PalettePartState.h"
#include "editor/session/SessionPart.h"

#include <chrono>

namespace vido {

class SessionFacet;

// The command palette's part of the editor session: the control a palette
// command points at, and a pulse raised by every run that points at one.
class PalettePart final : public PalettePartState, public SessionPart {
public:
    explicit PalettePart(SessionFacet host);

    // Points at the control of setting `id` for `revealFor`, unless a later
    // run points at one meanwhile.
    void revealSetting(const QString& id, std::chrono::milliseconds revealFor);
};

} // namespace vido
