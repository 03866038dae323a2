#pragma once

#include "composition/playback/types/Placement.h"
#include "editor/session/SessionFacet.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace vido {

class EditorSession;

// The hint and buttons over the stage while something is placed:
// "Abbrechen" ends the placement, and for the crop "Zuschnitt übernehmen"
// applies the drawn crop. Their keys are the editor's commands.
class PlacementBar : public QWidget {
    Q_OBJECT
public:
    explicit PlacementBar(EditorSession& session, QWidget* parent = nullptr);

    void setMode(const Placement& mode);
    QString hint() const;

private:
    SessionFacet session_;
    QLabel* hint_;
    QPushButton* apply_;
    QPushButton* cancel_;
};

} // namespace vido
