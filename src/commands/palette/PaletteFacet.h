#pragma once

#include "editor/session/SessionFacet.h"

namespace vido {

class PalettePart;

// The command palette's face of the editor session: the control a palette
// command points at, and the pulses that open its "more options" section.
class PaletteFacet : public SessionFacet {
public:
    using SessionFacet::SessionFacet;

    const std::optional<QString>& commandTarget() const;

    QMetaObject::Connection onCommandTargetChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onCommandPulseChanged(const QObject* context, Slot slot) const;
    QMetaObject::Connection onMoreOptionsPulseChanged(const QObject* context, Slot slot) const;

private:
    PalettePart& palette() const;
};

} // namespace vido
