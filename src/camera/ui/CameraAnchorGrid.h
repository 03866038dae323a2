#pragma once

#include "camera/types/CameraPlacementCases.h"

#include <QList>
#include <QWidget>
#include <functional>

class QAbstractButton;

namespace vido {

class BriskButton;

// "Position": nine buttons, one per place of the camera, row by row from
// top left; the selected one is filled and marked selected.
class CameraAnchorGrid : public QWidget {
    Q_OBJECT
public:
    explicit CameraAnchorGrid(std::function<void(CameraAnchor)> pick, QWidget* parent = nullptr);

    void setSelected(CameraAnchor anchor);
    QAbstractButton* button(CameraAnchor anchor) const;

private:
    QList<BriskButton*> buttons_;
};

} // namespace vido
