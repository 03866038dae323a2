#pragma once

#include "ui/kit/SyncScheduler.h"

#include <QWidget>

class QAbstractButton;
class QLabel;

namespace vido {

class EditorMoreOptions;
class EditorSession;
class InspectorForm;
class ZoomCard;
class ZoomList;

// The zoom tab: the selected zoom's card, "Alle Zooms", the button for a
// manual zoom and "Mehr Optionen" with the defaults for new zooms.
class ZoomInspector : public QWidget {
    Q_OBJECT
public:
    explicit ZoomInspector(EditorSession& session, QWidget* parent = nullptr);

    void sync();

    ZoomCard* card() const { return card_; }
    ZoomList* list() const { return list_; }
    QLabel* emptyText() const { return empty_; }
    QAbstractButton* addButton() const { return add_; }
    EditorMoreOptions* moreOptions() const { return more_; }
    InspectorForm* defaultsForm() const { return defaults_; }

private:
    EditorSession& session_;
    SyncScheduler scheduler_;
    ZoomCard* card_;
    ZoomList* list_;
    QLabel* empty_;
    QAbstractButton* add_;
    EditorMoreOptions* more_;
    InspectorForm* defaults_;
    bool zoomsShown_;
};

} // namespace vido
