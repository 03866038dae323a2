#pragma once

#include "editor/session/ZoomFacet.h"
#include "model/types/ZoomSegment.h"
#include "ui/kit/SyncScheduler.h"

#include <QWidget>

class QAbstractButton;
class QLabel;

namespace vido {

class EditorMoreOptions;
class InspectorForm;
class ZoomCard;
class ZoomList;

// The zoom tab: the selected zoom's card, "Alle Zooms", the button for a
// manual zoom and "Mehr Optionen" with the defaults for new zooms.
class ZoomInspector : public QWidget {
    Q_OBJECT
public:
    explicit ZoomInspector(ZoomFacet session, QWidget* parent = nullptr);

    void sync();

    ZoomCard* card() const { return card_; }
    ZoomList* list() const { return list_; }
    QLabel* emptyText() const { return empty_; }
    QAbstractButton* addButton() const { return add_; }
    EditorMoreOptions* moreOptions() const { return more_; }
    InspectorForm* defaultsForm() const { return defaults_; }

private:
    ZoomFacet session_;
    SyncScheduler scheduler_;
    ZoomCard* card_;
    ZoomList* list_;
    QLabel* empty_;
    QAbstractButton* add_;
    EditorMoreOptions* more_;
    InspectorForm* defaults_;
    // The zooms in start order, sorted again only after the project changed
    // (a selection alone keeps them).
    QList<ZoomSegment> sorted_;
    bool sortedStale_ = true;
};

} // namespace vido
