#include "render/raster/PlacedImage.h"

#include "render/raster/Compositing.h"

#include <cmath>

namespace vido {

PlacedImage placeImage(ConstImageView image, const ScaleTranslate& map)
{
    const double left = map.translateX, top = map.translateY;
    const double right = left + image.width * map.scaleX, bottom = top + image.height * map.scaleY;
    // Placements beyond any frame are as good as none.
    constexpr double farthest = 1 << 20;
    if (!(std::abs(left) < farthest && std::abs(top) < farthest && std::abs(right) < farthest
          && std::abs(bottom) < farthest && right > left && bottom > top))
        return {};
    const QPoint origin(int(std::floor(left)), int(std::floor(top)));
    PlacedImage placed{Image(int(std::ceil(right)) - origin.x(), int(std::ceil(bottom)) - origin.y()), origin};
    resample(image, placed.image.view(),
             {map.scaleX, map.scaleY, map.translateX - origin.x(), map.translateY - origin.y()},
             EdgeMode::Transparent);
    return placed;
}

void compositeOver(const PlacedImage& placed, ImageView frame, const QRect& clip, double opacity)
{
    const QRect area = placed.rect() & clip & frame.rect();
    if (area.isEmpty())
        return;
    compositeOver(placed.image.view(area.translated(-placed.origin)), frame.sub(area), opacity);
}

} // namespace vido
