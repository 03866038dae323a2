#pragma once

#include "guides/session/GuideFacet.h"
#include "guides/session/StepInspection.h"
#include "ui/kit/SyncScheduler.h"

#include <QWidget>

class QLabel;
class QListView;
class QMenu;

namespace vido {

class BriskButton;
class InspectorForm;
class StepRowsModel;

// The "Anleitung" tab: the recorded steps with their times (a click seeks),
// the step language, rewording and the template put back, and the button
// that opens the guide sheet. The list paints only the rows in view and
// lays the others out in batches between events.
class StepInspector : public QWidget {
    Q_OBJECT
public:
    StepInspector(GuideFacet session, StepInspection::Models models, QWidget* parent = nullptr);

    StepInspection& inspection() { return inspection_; }
    QListView* list() const { return list_; }
    // The menu of a step row; empty when it offers nothing.
    QMenu* menuFor(const StepInspection::Row& row, QWidget* parent);
    void sync();

private:
    GuideFacet session_;
    StepInspection inspection_;
    SyncScheduler scheduler_;
    BriskButton* open_;
    QLabel* hint_;
    InspectorForm* form_;
    QLabel* notice_;
    QLabel* empty_;
    QListView* list_;
    StepRowsModel* rows_;
};

} // namespace vido
