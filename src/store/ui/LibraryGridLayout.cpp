#include "store/ui/LibraryGridLayout.h"

#include "ui/theme/Theme.h"

#include <algorithm>
#include <cmath>

namespace vido {

LibraryGridLayout LibraryGridLayout::make(double width, int count, double infoHeight)
{
    LibraryGridLayout layout;
    const double usable = std::max(width, 0.0);
    layout.columns = std::max(1, int(std::floor((usable + spacing) / (Theme::Size::libraryTileMinWidth + spacing))));
    layout.count = std::max(count, 0);
    layout.tileWidth = std::max(0.0, (usable - spacing * (layout.columns - 1)) / layout.columns);
    layout.tileHeight = layout.tileWidth / thumbnailAspect + infoHeight;
    return layout;
}

double LibraryGridLayout::contentHeight() const
{
    const int r = rows();
    return r == 0 ? 0 : r * tileHeight + (r - 1) * spacing + bottomPadding;
}

QRectF LibraryGridLayout::tileRect(int index) const
{
    const int row = index / columns, column = index % columns;
    return {column * (tileWidth + spacing), row * (tileHeight + spacing), tileWidth, tileHeight};
}

std::pair<int, int> LibraryGridLayout::indicesNear(double top, double height) const
{
    if (count == 0)
        return {0, 0};
    const double pitch = tileHeight + spacing;
    const int firstRow = std::max(0, int(std::floor(top / pitch)) - 1);
    const int lastRow = std::min(rows(), int(std::floor((top + height) / pitch)) + 2);
    return {std::min(count, firstRow * columns), std::min(count, std::max(firstRow, lastRow) * columns)};
}

} // namespace vido
