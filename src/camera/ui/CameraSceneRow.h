#pragma once

#include "camera/types/CameraScene.h"
#include "editor/session/SessionFacet.h"

#include <QWidget>

class QAbstractButton;
class QLabel;

namespace vido {

class InspectorForm;

// One layout change of the camera tab: its time (a click seeks there), its
// layout, a delete button, and its transition with the length while that
// blends. Only the first row answers the palette.
class CameraSceneRow : public QWidget {
    Q_OBJECT
public:
    CameraSceneRow(SessionFacet session, const Uuid& scene, bool anchored, QWidget* parent = nullptr);

    const Uuid& scene() const { return scene_; }
    void sync(const CameraScene& scene);

    QAbstractButton* timeButton() const { return time_; }
    QAbstractButton* deleteButton() const { return delete_; }
    InspectorForm* form() const { return form_; }

private:
    SessionFacet session_;
    Uuid scene_;
    double seconds_ = 0;
    QAbstractButton* time_;
    QLabel* layout_;
    QAbstractButton* delete_;
    InspectorForm* form_;
};

} // namespace vido
