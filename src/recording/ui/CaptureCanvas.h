#pragma once

#include "recording/CaptureCanvasModel.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;

namespace vido {

// The content of one picker panel: the still of its display, dimmed by the
// canvas itself (X has no translucency without a compositing manager), the
// highlight, and a toolbar whose controls never take the keyboard focus.
class CaptureCanvas : public QWidget {
    Q_OBJECT
public:
    using Select = std::function<void(const CaptureOverlay::Selection&, bool startAtOnce)>;
    using ChangeMode = std::function<void(CaptureOverlay::Mode)>;

    // `still` is the display without the pointer, at any size.
    CaptureCanvas(CaptureCanvasModel model, QImage still, QWidget* parent = nullptr);

    Select select;
    ChangeMode changeMode;

    void setMode(CaptureOverlay::Mode mode);
    const CaptureCanvasModel& model() const { return model_; }
    QWidget* toolbar() const { return toolbar_; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* recordButton() const { return record_; }
    QComboBox* ratios() const { return ratios_; }
    QButtonGroup* modes() const { return modes_; }
    QLabel* instruction() const { return instruction_; }
    // The platform's own picker (X11 has none: no button offers it).
    void systemPicker();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildToolbar();
    void placeToolbar();
    void syncControls();
    // Repaints what the highlight, handles and labels covered before and cover now.
    void redrawDecorations();
    QRegion decorations() const;
    // The highlight's pixels; empty without one.
    QRect litArea() const;
    void answer(const std::optional<CaptureCanvasModel::Finish>& finish);
    void finish(bool startAtOnce);
    void drawLabel(QPainter& painter, const QString& text, const QRectF& rect, bool centred) const;
    // Made when a mode first needs it: each copy is a whole screen of memory.
    const QImage& dimmed();

    CaptureCanvasModel model_;
    QImage light_; // the still under the highlight
    QImage dimmed_[2]; // display mode, the other modes; null until needed
    QRegion drawn_;
    QRect lit_;
    QFont labelFont_;
    QWidget* toolbar_ = nullptr;
    QButtonGroup* modes_ = nullptr;
    QComboBox* ratios_ = nullptr;
    QPushButton* confirm_ = nullptr;
    QPushButton* record_ = nullptr;
    QLabel* instruction_ = nullptr;
};

} // namespace vido
