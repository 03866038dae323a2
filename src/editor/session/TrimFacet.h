#pragma once

#include "editor/session/SessionFacet.h"
#include "model/types/CutRange.h"

#include <QList>

namespace vido {

// The trim's face of the editor session: the in and out points, the
// sections with their cuts and tempo, and the clip list shown under the
// stage.
class TrimFacet : public SessionFacet {
public:
    using SessionFacet::SessionFacet;

    // Why a cut or a trim that would empty the export is refused.
    static QString keepOneSectionText();
    // Refused with a status text when the cuts would leave nothing of the new range.
    void setInPointAtPlayhead() const;
    void setOutPointAtPlayhead() const;
    void resetTrim() const;
    // Removes every cut and every split point.
    void resetCuts() const;
    void splitAtPlayhead() const;
    // The stretches between adjacent boundaries of the export range, in time
    // order, each under a fresh identifier.
    QList<CutRange> sections() const;
    void toggleCut(const CutRange& section) const;
    double tempo(const CutRange& section) const;
    void setTempo(double rate, const CutRange& section) const;
    // Refused with a status text when nothing of the export would remain.
    void cutSection(const CutRange& range) const;
    bool showingClips() const;
    void setShowingClips(bool showing) const;

    QMetaObject::Connection onShowingClipsChanged(const QObject* context, Slot slot) const;
};

} // namespace vido
