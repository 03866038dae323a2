#include "render/raster/Masks.h"

#include "base/ParallelRows.h"
#include "render/raster/Compositing.h"
#include "render/raster/GaussianBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vido {

void roundedRectMask(ImageView destination, const QRectF& rect, double radius)
{
    if (!std::isfinite(rect.x()) || !std::isfinite(rect.y()) || !std::isfinite(rect.width())
        || !std::isfinite(rect.height())) {
        for (int y = 0; y < destination.height; ++y)
            std::fill_n(reinterpret_cast<uint32_t*>(destination.row(y)), destination.width, 0u);
        return;
    }
    const double halfWidth = std::max(rect.width(), 0.0) / 2;
    const double halfHeight = std::max(rect.height(), 0.0) / 2;
    const double r = std::clamp(std::isfinite(radius) ? radius : 0.0, 0.0, std::min(halfWidth, halfHeight));
    const double cx = rect.center().x(), cy = rect.center().y();
    parallelRows(destination.height, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            uint32_t* out = reinterpret_cast<uint32_t*>(destination.row(y));
            const double qy = std::abs(y + 0.5 - cy) - (halfHeight - r);
            for (int x = 0; x < destination.width; ++x) {
                const double qx = std::abs(x + 0.5 - cx) - (halfWidth - r);
                // Signed distance to the rounded outline, negative inside.
                // The root only near a corner: along a side the distance is the larger of the two.
                const double outside = qx > 0 && qy > 0 ? std::hypot(qx, qy) : std::max({qx, qy, 0.0});
                const double distance = outside + std::min(std::max(qx, qy), 0.0) - r;
                const uint32_t coverage = uint32_t(std::lround(std::clamp(0.5 - distance, 0.0, 1.0) * 255));
                out[x] = coverage * 0x01010101u;
            }
        }
    }, 8);
}

void discMaximum(ConstImageView source, ImageView destination, double radius)
{
    const int width = std::min(source.width, destination.width);
    const int height = std::min(source.height, destination.height);
    const double r = std::isfinite(radius) ? std::max(radius, 0.0) : 0.0;
    const int reach = int(std::floor(r));
    if (reach == 0) {
        // The disc holds the pixel alone.
        parallelRows(height, [&](int begin, int end) {
            for (int y = begin; y < end; ++y) {
                const uint8_t* in = source.row(y);
                uint32_t* out = reinterpret_cast<uint32_t*>(destination.row(y));
                for (int x = 0; x < width; ++x)
                    out[x] = in[x * 4 + 3] * 0x01010101u;
            }
        }, 64);
        return;
    }
    // The disc's row spans: for each row offset, how far it reaches sideways.
    std::vector<int> span(std::size_t(2 * reach + 1));
    for (int dy = -reach; dy <= reach; ++dy)
        span[std::size_t(dy + reach)] = int(std::floor(std::sqrt(r * r - dy * dy)));
    parallelRows(height, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            uint32_t* out = reinterpret_cast<uint32_t*>(destination.row(y));
            for (int x = 0; x < width; ++x) {
                uint8_t highest = 0;
                for (int dy = -reach; dy <= reach; ++dy) {
                    const int sy = y + dy;
                    if (sy < 0 || sy >= height)
                        continue;
                    const int side = span[std::size_t(dy + reach)];
                    const uint8_t* row = source.row(sy);
                    for (int sx = std::max(x - side, 0); sx <= std::min(x + side, width - 1); ++sx)
                        highest = std::max(highest, row[sx * 4 + 3]);
                }
                out[x] = highest * 0x01010101u;
            }
        }
    }, 8);
}

void shapeShadow(ImageView image, const QRectF& rect, double radius, double strength)
{
    if (!(strength > 0) || image.isEmpty())
        return;
    const double offset = std::max(0.035 * std::min(rect.width(), rect.height()), 2.0);
    Image shadow(image.width, image.height);
    roundedRectMask(shadow.view(), rect.translated(0, offset / 2), radius);
    // White coverage times alpha, colour zeroed: black at that alpha.
    const double alpha = std::min(strength, 0.9);
    parallelRows(shadow.height(), [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            uint8_t* p = shadow.row(y);
            for (int x = 0; x < shadow.width(); ++x) {
                p[x * 4 + 3] = uint8_t(std::lround(p[x * 4 + 3] * alpha));
                p[x * 4] = p[x * 4 + 1] = p[x * 4 + 2] = 0;
            }
        }
    });
    gaussianBlurAlpha(shadow.view(), shadow.view(), offset, false);
    compositeOver(shadow.view(), image);
}

} // namespace vido
