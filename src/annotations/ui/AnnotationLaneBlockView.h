#pragma once

#include "annotations/session/AnnotationFacet.h"
#include "annotations/ui/AnnotationLaneLayout.h"

#include <QWidget>
#include <optional>

class QPushButton;

namespace vido {


// One annotation in the lane: its title as a button and the duration handle.
class AnnotationLaneBlockView : public QWidget {
    Q_OBJECT
public:
    AnnotationLaneBlockView(AnnotationFacet session, const Uuid& id, QWidget* parent);
    // A block that goes away mid-drag ends the drag's undo step.
    ~AnnotationLaneBlockView() override;

    void setBlock(const AnnotationLaneBlock& block, double laneWidth, double laneDuration);
    QPushButton* label() const { return label_; }
    QWidget* handle() const { return handle_; }
    const AnnotationLaneBlock& block() const { return block_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drag(double translation);
    void endDrag();

    AnnotationFacet session_;
    AnnotationLaneBlock block_;
    double laneWidth_ = 0;
    double laneDuration_ = 0;
    QPushButton* label_ = nullptr;
    QWidget* handle_ = nullptr;
    std::optional<double> pressX_;
    // A running duration drag: what it began from, and what it snaps to and
    // measures with (nothing of which the drag itself changes).
    struct Drag {
        double duration = 0;
        CursorTiming timing;
        QList<double> snapTimes;
    };
    std::optional<Drag> drag_;
};

} // namespace vido
