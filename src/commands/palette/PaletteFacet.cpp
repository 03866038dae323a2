#include "commands/palette/PaletteFacet.h"

#include "commands/palette/PalettePart.h"
#include "editor/session/EditorSessionState.h"

namespace vido {

PalettePart& PaletteFacet::palette() const { return part<PalettePart>(); }

const std::optional<QString>& PaletteFacet::commandTarget() const { return palette().commandTarget(); }

QMetaObject::Connection PaletteFacet::onCommandTargetChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&palette(), &PalettePartState::commandTargetChanged, context, std::move(slot));
}

QMetaObject::Connection PaletteFacet::onCommandPulseChanged(const QObject* context, Slot slot) const
{
    return QObject::connect(&palette(), &PalettePartState::commandPulseChanged, context, std::move(slot));
}

QMetaObject::Connection PaletteFacet::onMoreOptionsPulseChanged(const QObject* context, Slot slot) const
{
    return hook(&EditorSessionState::moreOptionsPulseChanged, context, std::move(slot));
}

} // namespace vido
