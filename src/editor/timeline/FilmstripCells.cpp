#include "editor/timeline/FilmstripCells.h"

#include "editor/timeline/base/TimelineMetrics.h"
#include "ui/theme/Theme.h"

#include <cmath>

namespace vido {

std::vector<FilmstripCell> filmstripCells(int count, double width, double height, int tile)
{
    std::vector<FilmstripCell> cells;
    if (count <= 0 || !(width > 0) || !(height > 0))
        return cells;
    const double origin = TimelineMetrics::tileOrigin(tile);
    const double tileWidth = TimelineMetrics::tileWidthAt(tile, width);
    const double cell = width / count;
    const int first = std::max(0, static_cast<int>(origin / cell));
    const int end = std::min(count, static_cast<int>(std::ceil((origin + tileWidth) / cell)));
    for (int i = first; i < end; ++i)
        cells.push_back({i, QRectF(cell * i - origin, 0, std::max(cell - Theme::Space::two, 1.0), height)});
    return cells;
}

QRectF coverRect(QSizeF image, const QRectF& cell)
{
    if (image.isEmpty())
        return {};
    const double k = std::max(cell.width() / image.width(), cell.height() / image.height());
    const QSizeF size = image * k;
    return QRectF(cell.center().x() - size.width() / 2, cell.center().y() - size.height() / 2, size.width(),
                  size.height());
}

} // namespace vido
