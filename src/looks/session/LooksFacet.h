#pragma once

#include "editor/session/SessionFacet.h"

namespace vido {

class LooksPart;

// The look presets' face of the editor session: their sheet.
class LooksFacet : public SessionFacet {
public:
    using SessionFacet::SessionFacet;

    LooksPart& looks() const;
    bool showingPresets() const;
    // Opens or closes the look presets sheet.
    void setShowingPresets(bool showing) const;
    QMetaObject::Connection onShowingPresetsChanged(const QObject* context, Slot slot) const;
};

} // namespace vido
