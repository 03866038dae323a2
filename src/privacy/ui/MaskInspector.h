#pragma once

#include "base/Uuid.h"
#include "privacy/session/CoverFacet.h"
#include "model/types/CoverRegion.h"
#include "ui/kit/SyncScheduler.h"

#include <QHash>
#include <QWidget>

class QVBoxLayout;
class QLabel;

namespace vido {

class MaskCard;

class InspectorTabs;

// Registers the cover tab and its settings; the tab lives here, beside the
// covers' part.
void registerCoverTab(InspectorTabs& tabs);

// The cover tab: starts the privacy review and the drawing of a new cover,
// and lists every cover as a numbered card (reused by the cover's id).
class MaskInspector final : public QWidget {
    Q_OBJECT
public:
    explicit MaskInspector(CoverFacet editor, QWidget* parent = nullptr);

    void sync();
    // The cards in list order.
    QList<MaskCard*> cards() const;

private:
    CoverFacet editor_;
    SyncScheduler scheduler_;
    QLabel* hint_;
    QVBoxLayout* cardLayout_;
    QHash<Uuid, MaskCard*> cards_;
};

} // namespace vido
