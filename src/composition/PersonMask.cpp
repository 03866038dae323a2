#include "composition/PersonMask.h"

#include "render/raster/Compositing.h"
#include "render/raster/GaussianBlur.h"
#include "render/raster/Resampler.h"

#include <algorithm>
#include <cmath>

namespace vido::PersonMask {

namespace {

Image resized(const Image& image, int width, int height)
{
    Image out(width, height);
    resample(image.view(), out.view(),
             {double(width) / image.width(), double(height) / image.height(), 0, 0}, EdgeMode::Clamp);
    return out;
}

double unitsClamped(double value)
{
    return std::isnan(value) ? 5.0 : std::clamp(value, 0.0, 5.0);
}

// Joint bilateral upsampling: each output pixel weighs the low-resolution
// mask samples around it by distance and by how alike the guide's luma is.
Image upsampleGuided(const Image& mask, const Image& guide, double spatialSigma, double lumaSigma)
{
    const int w = guide.width();
    const int h = guide.height();
    const double sx = double(mask.width()) / w;
    const double sy = double(mask.height()) / h;
    // Luma of the guide at mask resolution, to compare against.
    const Image small = resized(guide, mask.width(), mask.height());
    auto luma = [](const Rgba8& p) { return (0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b) / 255.0; };
    const double sigmaLow = std::max(spatialSigma * std::max(sx, sy), 0.5);
    const int radius = std::max(1, int(std::ceil(2 * sigmaLow)));
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double cx = (x + 0.5) * sx - 0.5;
            const double cy = (y + 0.5) * sy - 0.5;
            const double center = luma(guide.pixel(x, y));
            double sum = 0;
            double weights = 0;
            for (int j = int(std::floor(cy)) - radius + 1; j <= int(std::floor(cy)) + radius; ++j) {
                if (j < 0 || j >= mask.height())
                    continue;
                for (int i = int(std::floor(cx)) - radius + 1; i <= int(std::floor(cx)) + radius; ++i) {
                    if (i < 0 || i >= mask.width())
                        continue;
                    const double d2 = (i - cx) * (i - cx) + (j - cy) * (j - cy);
                    const double dl = luma(small.pixel(i, j)) - center;
                    const double weight = std::exp(-d2 / (2 * sigmaLow * sigmaLow) - dl * dl / (2 * lumaSigma * lumaSigma));
                    sum += weight * mask.pixel(i, j).a;
                    weights += weight;
                }
            }
            const uint8_t a = uint8_t(std::clamp(std::lround(weights > 0 ? sum / weights : 0), 0L, 255L));
            out.pixel(x, y) = {a, a, a, a};
        }
    }
    return out;
}

// Minimum filter over a square of the given radius: the matte shrinks inwards.
Image erode(const Image& mask, int radius)
{
    Image rows(mask.width(), mask.height());
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            uint8_t m = 255;
            for (int i = std::max(0, x - radius); i <= std::min(mask.width() - 1, x + radius); ++i)
                m = std::min(m, mask.pixel(i, y).a);
            rows.pixel(x, y) = {m, m, m, m};
        }
    Image out(mask.width(), mask.height());
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            uint8_t m = 255;
            for (int j = std::max(0, y - radius); j <= std::min(mask.height() - 1, y + radius); ++j)
                m = std::min(m, rows.pixel(x, j).a);
            out.pixel(x, y) = {m, m, m, m};
        }
    return out;
}

} // namespace

Image downscaleForBubble(const Image& image, double side)
{
    const double shorter = std::min(image.width(), image.height());
    if (shorter < 1)
        return image.clone();
    const double factor = std::max(1.25 * side, 256.0) / shorter;
    if (!(factor < 1))
        return image.clone();
    const int width = std::max(int(std::lround(factor * image.width())), 1);
    const int height = std::max(int(std::lround(factor * image.height())), 1);
    return resized(image, width, height);
}

Image refine(const Image& mask, const Image& camera, double trim, double feather)
{
    if (camera.isNull() || mask.isNull())
        return Image(camera.width(), camera.height(), Image::Contents::Transparent);
    Image refined = upsampleGuided(mask, camera, 4, 0.2);
    const double unit = std::min(camera.width(), camera.height()) / 720.0;
    const int trimRadius = int(std::lround(unitsClamped(trim) * unit));
    if (trimRadius > 0)
        refined = erode(refined, trimRadius);
    const double sigma = unitsClamped(feather) * unit;
    if (sigma > 0)
        gaussianBlur(refined.view(), refined.view(), sigma);
    return refined;
}

Image orientCameraImage(const Image& image, bool mirrored)
{
    if (!mirrored)
        return image.clone();
    Image out(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const Rgba8* from = reinterpret_cast<const Rgba8*>(image.row(y));
        Rgba8* to = reinterpret_cast<Rgba8*>(out.row(y));
        std::reverse_copy(from, from + image.width(), to);
    }
    return out;
}

Image blendThroughMask(const Image& camera, const Image& background, const Image& mask)
{
    Image out = background.clone();
    blendWithMask(camera.view(), mask.view(), out.view());
    return out;
}

} // namespace vido::PersonMask
