#pragma once

#include <QPixmap>
#include <QScrollBar>
#include <QStyle>

class QStyleOptionSlider;

namespace vido {

// A scroll bar the style draws once into two pictures, its groove with the
// arrows and its handle, which each frame then only places: scrolling a long
// list moves the handle every frame, and the style's own drawing of the whole
// bar cost a large part of such a frame. Under the pointer, while pressed, or
// in a style whose bars fade, the style draws it directly as usual.
class CachedScrollBar : public QScrollBar {
public:
    explicit CachedScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A picture of one part of the bar and what it was drawn for.
    struct Piece {
        QPixmap picture;
        QByteArray key;
    };

    // The picture of `part` drawn in the area `area` of the bar.
    const QPixmap& piece(Piece& cache, const QStyleOptionSlider& option, QStyle::SubControls part, const QRect& area);

    Piece groove_;
    Piece handle_;
};

} // namespace vido
