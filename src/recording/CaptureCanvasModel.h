#pragma once

#include "recording/CaptureOverlay.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <optional>
#include <utility>

namespace vido {

QString captureModeTitle(CaptureOverlay::Mode mode);
// None outside 0…2.
std::optional<CaptureOverlay::Mode> captureModeFromIndex(int index);

// What one source-picker panel shows and does, without widgets: the mode,
// the hovered and chosen window, the region with its gesture, and the answer.
// Coordinates are the canvas's logical pixels, origin top left.
class CaptureCanvasModel {
public:
    struct Finish {
        CaptureOverlay::Selection selection;
        bool startAtOnce = false;
    };
    struct Resizing {
        int handle = 0;
        QRectF start;
    };
    static constexpr double minimumRegion = 16;
    static constexpr double handleReach = 10;
    static constexpr double displayInset = 5;

    // `candidates` front to back, frames in root pixels; `size` is the
    // canvas in logical pixels covering the whole display.
    CaptureCanvasModel(CaptureDisplay display, QList<CaptureWindow> candidates, CaptureOverlay::Mode mode, QSizeF size,
                       double backingScale = 1);

    CaptureOverlay::Mode mode() const { return mode_; }
    const std::optional<CaptureWindow>& hovered() const { return hovered_; }
    const std::optional<CaptureWindow>& selectedWindow() const { return selectedWindow_; }
    const std::optional<QRectF>& region() const { return region_; }
    const std::optional<Resizing>& resizing() const { return resizing_; }
    const std::optional<QPointF>& anchor() const { return anchor_; }
    std::optional<double> aspect() const;
    int ratioItem() const { return ratioItem_; }
    QSizeF size() const { return size_; }
    const CaptureDisplay& display() const { return display_; }

    // Keeps the region; forgets hover, window choice and gesture.
    void setMode(CaptureOverlay::Mode mode);
    void pointerMoved(QPointF point);
    void pointerLeft();
    // Display mode answers at once; the others start a choice or a gesture.
    std::optional<Finish> press(QPointF point);
    void drag(QPointF point, bool shift);
    void release();
    // An item of `ratioTitles`; an existing region is refitted from its top left.
    void chooseRatio(int item);

    bool canConfirm() const;
    std::optional<Finish> finish(bool startAtOnce) const;

    std::optional<QRectF> highlight() const;
    double dimAlpha() const;
    QString hint() const;
    QString sizeLabel() const;
    QString windowLabel() const;
    QRectF windowFrame(const CaptureWindow& window) const;
    std::optional<CaptureWindow> windowAt(QPointF point) const;
    QPointF snap(QPointF point) const;

    static const QStringList& ratioTitles();
    // A label box for text `textWidth` wide: centred in `rect`, or at its top
    // left corner (above it, or inside near the canvas top).
    static QRectF labelBox(double textWidth, const QRectF& rect, bool centred, double canvasWidth);

private:
    QRectF bounds() const { return QRectF(QPointF(0, 0), size_); }

    CaptureDisplay display_;
    QList<CaptureWindow> candidates_;
    CaptureOverlay::Mode mode_;
    QSizeF size_;
    double backingScale_;
    double scale_; // logical pixels per root pixel
    std::optional<CaptureWindow> hovered_;
    std::optional<CaptureWindow> selectedWindow_;
    std::optional<QRectF> region_;
    std::optional<Resizing> resizing_;
    std::optional<QPointF> anchor_;
    int ratioItem_ = 0;
};

} // namespace vido
