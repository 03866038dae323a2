#pragma once

#include "editor/session/ZoomFacet.h"
#include "model/types/ZoomSegment.h"

#include <QWidget>

class QAbstractButton;
class QLabel;

namespace vido {

class EditorIconButton;
class EditorMoreOptions;
class InspectorForm;

// The card "Ausgewählter Zoom": the selected zoom's place among all zooms
// with steps to its neighbours, its settings, its target, its move to the
// playhead and its deletion, and for a loupe the lens options. Built once;
// it follows whichever zoom is selected.
class ZoomCard : public QWidget {
    Q_OBJECT
public:
    explicit ZoomCard(ZoomFacet session, QWidget* parent = nullptr);

    // The header, the step buttons and the lens block; the forms follow the
    // session by themselves. `sorted`: the session's zooms in start order.
    void sync(const QList<ZoomSegment>& sorted);

    QLabel* title() const { return title_; }
    QLabel* subtitle() const { return subtitle_; }
    EditorIconButton* previousButton() const { return previous_; }
    EditorIconButton* nextButton() const { return next_; }
    QAbstractButton* targetButton() const { return target_; }
    QAbstractButton* playheadButton() const { return playhead_; }
    EditorIconButton* deleteButton() const { return delete_; }
    // Style, strength, duration and easing; the actions; then the switch "shown".
    InspectorForm* settings() const { return settings_; }
    EditorMoreOptions* loupeOptions() const { return loupeBlock_; }
    InspectorForm* loupeForm() const { return loupeForm_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ZoomFacet session_;
    QLabel* title_;
    QLabel* subtitle_;
    EditorIconButton* previous_;
    EditorIconButton* next_;
    QAbstractButton* target_;
    QAbstractButton* playhead_;
    EditorIconButton* delete_;
    InspectorForm* settings_;
    EditorMoreOptions* loupeBlock_;
    InspectorForm* loupeForm_;
};

} // namespace vido
