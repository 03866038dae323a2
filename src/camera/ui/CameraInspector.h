#pragma once

#include "base/Uuid.h"
#include "camera/session/CameraFacet.h"
#include "ui/kit/SyncScheduler.h"

#include <QList>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QProgressBar;
class QMenu;
class QVBoxLayout;

namespace vido {

class CameraAnchorGrid;
class CameraSceneRow;
class EditorMoreOptions;
class InspectorForm;
class InspectorTabs;
class MiddleElidedLabel;

// Registers the camera tab and its settings; the tab lives here, above the
// inspector library.
void registerCameraTab(InspectorTabs& tabs);

// The camera tab: whether and how the camera is shown (background, virtual
// backdrop, matte, shape, size, place, "Mehr Optionen"), its base layout and
// the layout changes over time, and the person cut-out. Without a camera
// track it shows only a note.
class CameraInspector : public QWidget {
    Q_OBJECT
public:
    explicit CameraInspector(CameraFacet session, QWidget* parent = nullptr);

    void sync();

    QLabel* message() const { return message_; }
    QWidget* content() const { return content_; }
    InspectorForm* form() const { return form_; }
    InspectorForm* matteForm() const { return matteForm_; }
    InspectorForm* cutoutForm() const { return cutoutForm_; }
    EditorMoreOptions* matteGroup() const { return matteGroup_; }
    EditorMoreOptions* cutoutGroup() const { return cutoutGroup_; }
    CameraAnchorGrid* anchorGrid() const { return grid_; }
    QAbstractButton* imageButton() const { return image_; }
    QLabel* imageName() const;
    QAbstractButton* resetMatteButton() const { return resetMatte_; }
    // "Layoutwechsel am Abspielkopf" and its menu of the four layouts.
    QAbstractButton* sceneButton() const { return sceneButton_; }
    QMenu* sceneMenu() const { return sceneMenu_; }
    QProgressBar* cutoutProgress() const { return progress_; }
    // The layout-change rows in time order.
    QList<CameraSceneRow*> sceneRows() const { return rows_; }

private:
    void syncScenes();

    CameraFacet session_;
    SyncScheduler scheduler_;
    bool showsMatte_ = false;
    bool showsCutout_ = false;
    QLabel* message_;
    QWidget* content_;
    InspectorForm* form_;
    QWidget* backdrop_;
    QAbstractButton* image_;
    MiddleElidedLabel* imageName_;
    EditorMoreOptions* matteGroup_;
    InspectorForm* matteForm_;
    QAbstractButton* resetMatte_;
    CameraAnchorGrid* grid_;
    QAbstractButton* sceneButton_;
    QMenu* sceneMenu_;
    EditorMoreOptions* cutoutGroup_;
    InspectorForm* cutoutForm_;
    QProgressBar* progress_;
    QVBoxLayout* sceneLayout_ = nullptr;
    QList<CameraSceneRow*> rows_;
};

} // namespace vido
