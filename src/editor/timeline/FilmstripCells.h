#pragma once

#include <QRectF>
#include <QSizeF>
#include <vector>

namespace vido {

struct FilmstripCell {
    int index = 0;
    QRectF rect; // in the tile's coordinates
};

// The pictures that tile `tile` of a strip `width` wide and `height` high
// draws, `count` of them spread over the whole strip with a gap between
// neighbours; none when there is nothing to draw.
std::vector<FilmstripCell> filmstripCells(int count, double width, double height, int tile);

// Where a picture of `image` pixels goes to cover `cell`, centred; what
// overflows is clipped by the caller.
QRectF coverRect(QSizeF image, const QRectF& cell);

} // namespace vido
