#pragma once

#include "annotations/session/AnnotationFacet.h"
#include "annotations/ui/StepMarkerRangeDialog.h"

#include <QPointer>
#include <QWidget>

class QMenu;

namespace vido {

class AnnotationInspector;
class EditorIconButton;
class EditorPopover;

// The toolbar's annotation control: one button opening the annotation menu
// (its A key is a command of the editor window); the inspector opens under
// the button.
class AnnotationToolbar : public QWidget {
    Q_OBJECT
public:
    explicit AnnotationToolbar(AnnotationFacet session, QWidget* parent = nullptr);

    EditorIconButton* button() const { return button_; }
    // Made afresh for each opening, so enablement follows the selection.
    QMenu* menu() const { return menu_; }
    StepMarkerRangeDialog* rangeDialog() const { return range_; }
    // Shown under the button while the session asks for the inspector.
    EditorPopover* inspectorPopover() const { return popover_; }
    AnnotationInspector* inspector() const { return inspector_; }
    void openRange();

private:
    void fillMenu();

    AnnotationFacet session_;
    EditorIconButton* button_ = nullptr;
    QMenu* menu_ = nullptr;
    QPointer<StepMarkerRangeDialog> range_;
    EditorPopover* popover_ = nullptr;
    AnnotationInspector* inspector_ = nullptr;
};

} // namespace vido
