#pragma once

#include <QRectF>
#include <utility>

namespace vido {

// Where the tiles of the library grid go: as many columns of at least the
// minimum tile width as fit, 24 apart, the tiles sharing the width.
struct LibraryGridLayout {
    static constexpr double spacing = 24;
    static constexpr double bottomPadding = 15;
    static constexpr double thumbnailAspect = 1.6;

    int columns = 1;
    int count = 0;
    double tileWidth = 0;
    double tileHeight = 0;

    // `infoHeight`: the tile below its thumbnail (gap, title row, gap, date).
    static LibraryGridLayout make(double width, int count, double infoHeight);

    int rows() const { return (count + columns - 1) / columns; }
    double contentHeight() const;
    QRectF tileRect(int index) const;
    // The indices [first, last) of the tiles in rows that meet the band
    // from `top` to `top + height`, widened by one row on each side.
    std::pair<int, int> indicesNear(double top, double height) const;
};

} // namespace vido
