#pragma once

#include "annotations/StepMarkers.h"
#include "annotations/session/AnnotationFacet.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace vido {

class DoubleSlider;

// The sheet that makes step markers for the clicks of a chosen stretch of
// the output; both ends are free, "Erzeugen" waits for start < end.
class StepMarkerRangeDialog : public QDialog {
    Q_OBJECT
public:
    StepMarkerRangeDialog(AnnotationFacet session, QWidget* parent);

    const OutputRange& range() const { return range_; }
    DoubleSlider* startSlider() const { return start_; }
    DoubleSlider* endSlider() const { return end_; }
    QPushButton* createButton() const { return create_; }
    QLabel* startLabel() const { return startLabel_; }
    QLabel* endLabel() const { return endLabel_; }

private:
    void sync();
    void create();

    AnnotationFacet session_;
    OutputRange range_;
    DoubleSlider* start_ = nullptr;
    DoubleSlider* end_ = nullptr;
    QLabel* startLabel_ = nullptr;
    QLabel* endLabel_ = nullptr;
    QPushButton* create_ = nullptr;
};

} // namespace vido
