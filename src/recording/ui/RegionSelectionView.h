#pragma once

#include <QImage>
#include <QRectF>
#include <QWidget>

#include <optional>

class QLabel;

namespace vido {

class BriskButton;
class Recorder;

// A still picture fitted into the widget, keeping its aspect ratio, with the
// recorder's region draft over it. When selectable, a drag that starts on
// the picture draws a new draft.
class RegionPicture : public QWidget {
    Q_OBJECT
public:
    RegionPicture(Recorder& recorder, bool selectable, QWidget* parent = nullptr);

    void setImage(const QImage& image);
    // Where the picture shows: scaled to fit (enlarged too) and centred.
    static QRectF fitted(QSizeF area, QSizeF image);
    // The unit rectangle between two points of a frame of `frame` points.
    static QRectF draft(QPointF from, QPointF to, QSizeF frame);
    QRectF pictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Recorder& recorder_;
    bool selectable_;
    QImage image_;
    std::optional<QPointF> dragStart_; // in the picture's own points
    bool dragging_ = false;
};

// The region dialog: drag a rectangle over the display's still picture,
// then "Bereich übernehmen" keeps it as the capture region.
class RegionSelectionView : public QWidget {
    Q_OBJECT
public:
    explicit RegionSelectionView(Recorder& recorder, QWidget* parent = nullptr);

    static constexpr double minimumSize = 0.015;
    static bool canConfirm(const std::optional<QRectF>& draft);

    void sync();
    RegionPicture* picture() const { return picture_; }
    BriskButton* confirmButton() const { return confirm_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Recorder& recorder_;
    RegionPicture* picture_;
    BriskButton* confirm_;
};

} // namespace vido
