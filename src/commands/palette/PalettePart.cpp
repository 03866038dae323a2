#include "commands/palette/PalettePart.h"

#include "editor/session/SessionFacet.h"

#include <QTimer>

namespace vido {

PalettePart::PalettePart(SessionFacet /*host*/) {}

void PalettePart::revealSetting(const QString& id, std::chrono::milliseconds revealFor)
{
    setCommandTarget(id);
    const int pulse = commandPulse() + 1;
    setCommandPulse(pulse);
    // Bound to the part: a closed editor drops the clear with it.
    QTimer::singleShot(revealFor, this, [this, pulse] {
        if (commandPulse() == pulse)
            setCommandTarget(std::nullopt);
    });
}

} // namespace vido

#include "commands/palette/moc_PalettePartState.cpp"
