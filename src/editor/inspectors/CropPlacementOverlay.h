#pragma once

#include "editor/session/CropFacet.h"

#include <QRectF>
#include <QWidget>
#include <optional>

namespace vido {


// Laid over the plain video on the stage while the crop placement runs:
// dims what the draft leaves out, outlines the draft and offers eight
// handles that reshape it. Changes nothing but the session's crop draft.
class CropPlacementOverlay final : public QWidget {
    Q_OBJECT
public:
    explicit CropPlacementOverlay(CropFacet editor, QWidget* parent = nullptr);

    // Handle centres in the overlay's coordinates, in handle order.
    QList<QPointF> handleCentres() const;

    static constexpr double handleSize = 11;
    static constexpr double handleHitSize = 23;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<int> handleAt(QPointF point) const;

    CropFacet editor_;
    std::optional<int> handle_;
    QPointF pressedAt_;
    // The displayed draft when the running drag began; none between drags.
    std::optional<QRectF> dragOrigin_;
};

} // namespace vido
