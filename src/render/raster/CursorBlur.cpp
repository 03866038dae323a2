#include "render/raster/CursorBlur.h"

#include "base/ParallelRows.h"
#include "render/raster/PixelMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace vido {

namespace {

// Bilinear sample of a premultiplied image at a continuous point, transparent
// outside; the result in 0…255 per component.
void sampleTransparent(ConstImageView image, double px, double py, float out[4])
{
    const double u = px - 0.5, v = py - 0.5;
    const int x0 = int(std::floor(u)), y0 = int(std::floor(v));
    const float fx = float(u - x0), fy = float(v - y0);
    const float weights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    const int xs[4] = {x0, x0 + 1, x0, x0 + 1};
    const int ys[4] = {y0, y0, y0 + 1, y0 + 1};
    for (int c = 0; c < 4; ++c)
        out[c] = 0;
    for (int k = 0; k < 4; ++k) {
        if (xs[k] < 0 || ys[k] < 0 || xs[k] >= image.width || ys[k] >= image.height || weights[k] == 0)
            continue;
        const Rgba8& p = image.pixel(xs[k], ys[k]);
        out[0] += weights[k] * p.r;
        out[1] += weights[k] * p.g;
        out[2] += weights[k] * p.b;
        out[3] += weights[k] * p.a;
    }
}

float smoothstep(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

uint8_t toByte(float v)
{
    return uint8_t(std::clamp(int(v + 0.5f), 0, 255));
}

// A bilinear sample position along one axis of the frame, clamped to the
// centres of the edge pixels: the two pixels and the weight of the second.
struct Tap {
    int index;
    int next;
    float weight;
};

Tap tapAt(double position, int size)
{
    const double u = std::clamp(position, 0.5, size - 0.5) - 0.5;
    const int index = std::min(int(std::floor(u)), size - 1);
    return {index, std::min(index + 1, size - 1), float(u - index)};
}

// One row of bytes as floats, mixed from two rows: a·(1 − t) + b·t.
void mixRows(const uint8_t* __restrict a, const uint8_t* __restrict b, float t, float* __restrict out, int count)
{
    const float s = 1 - t;
    for (int i = 0; i < count; ++i)
        out[i] = a[i] * s + b[i] * t;
}

} // namespace

std::optional<PlacedImage> cursorShutter(ConstImageView sprite, QPoint origin, std::span<const QPointF> offsets)
{
    if (offsets.size() < 2 || offsets.size() > 16)
        return std::nullopt;
    // Offsets are pointer moves within a frame; anything else samples nothing.
    constexpr double farthest = 32768;
    const auto finite = [](const QPointF& p) { return std::abs(p.x()) <= farthest && std::abs(p.y()) <= farthest; };
    double left = 0, top = 0, right = sprite.width, bottom = sprite.height;
    for (const QPointF& offset : offsets) {
        if (!finite(offset))
            continue; // a broken offset still counts in the divisor
        left = std::min(left, offset.x());
        top = std::min(top, offset.y());
        right = std::max(right, sprite.width + offset.x());
        bottom = std::max(bottom, sprite.height + offset.y());
    }
    const QPoint shift(int(std::floor(left)), int(std::floor(top)));
    PlacedImage result{Image(int(std::ceil(right)) - shift.x(), int(std::ceil(bottom)) - shift.y()),
                       origin + shift};
    const float count = float(offsets.size());
    for (int y = 0; y < result.image.height(); ++y)
        for (int x = 0; x < result.image.width(); ++x) {
            // Pixel centre in the sprite's own coordinates.
            const double px = x + shift.x() + 0.5, py = y + shift.y() + 0.5;
            float sum[4] = {0, 0, 0, 0};
            for (const QPointF& offset : offsets) {
                const double sx = px - offset.x(), sy = py - offset.y();
                if (!finite(offset) || sx < 0 || sy < 0 || sx >= sprite.width || sy >= sprite.height)
                    continue;
                float sample[4];
                sampleTransparent(sprite, sx, sy, sample);
                for (int c = 0; c < 4; ++c)
                    sum[c] += sample[c];
            }
            Rgba8& out = result.image.pixel(x, y);
            out = {toByte(sum[0] / count), toByte(sum[1] / count), toByte(sum[2] / count), toByte(sum[3] / count)};
        }
    return result;
}

void cameraShutter(ConstImageView frame, ImageView out, QPointF pan, double zoom, QPointF centre)
{
    const int width = std::min(frame.width, out.width);
    const int height = std::min(frame.height, out.height);
    if (width <= 0 || height <= 0)
        return;
    if (!std::isfinite(pan.x()) || !std::isfinite(pan.y()) || !std::isfinite(zoom) || !std::isfinite(centre.x())
        || !std::isfinite(centre.y())) {
        // No usable motion: the frame stays sharp.
        pan = {};
        zoom = 0;
        centre = {};
    }
    // Sample point of tap s (−1 behind, +1 ahead): p + s·δ = p·(1 + s·zoom) + s·(pan − centre·zoom),
    // an axis-aligned map, so columns are worked out once and rows once per row.
    struct Axis {
        double scale, shift;
    };
    const auto axis = [&](int sign, double panComponent, double centreComponent) {
        return Axis{1 + sign * zoom, sign * (panComponent - centreComponent * zoom)};
    };
    const Axis horizontal[2] = {axis(-1, pan.x(), centre.x()), axis(+1, pan.x(), centre.x())};
    const Axis vertical[2] = {axis(-1, pan.y(), centre.y()), axis(+1, pan.y(), centre.y())};
    std::vector<Tap> columns[2];
    for (int t = 0; t < 2; ++t) {
        columns[t].resize(width);
        for (int x = 0; x < width; ++x)
            columns[t][x] = tapAt((x + 0.5) * horizontal[t].scale + horizontal[t].shift, width);
    }
    parallelRows(height, [&](int begin, int end) {
        const int count = width * 4;
        std::vector<float> here(count), behind(count), ahead(count);
        for (int y = begin; y < end; ++y) {
            mixRows(frame.row(y), frame.row(y), 0, here.data(), count);
            float* mixed[2] = {behind.data(), ahead.data()};
            for (int t = 0; t < 2; ++t) {
                const Tap row = tapAt((y + 0.5) * vertical[t].scale + vertical[t].shift, height);
                mixRows(frame.row(row.index), frame.row(row.next), row.weight, mixed[t], count);
            }
            const Tap* __restrict behindColumns = columns[0].data();
            const Tap* __restrict aheadColumns = columns[1].data();
            uint8_t* __restrict o = out.row(y);
            for (int x = 0; x < width; ++x) {
                const Tap tb = behindColumns[x], ta = aheadColumns[x];
                const PixelLanes back
                    = loadLanes(&behind[tb.index * 4]) * (1 - tb.weight) + loadLanes(&behind[tb.next * 4]) * tb.weight;
                const PixelLanes front
                    = loadLanes(&ahead[ta.index * 4]) * (1 - ta.weight) + loadLanes(&ahead[ta.next * 4]) * ta.weight;
                storePixel(loadLanes(&here[x * 4]) * 0.5f + (back + front) * 0.25f + 0.5f, o + x * 4);
            }
        }
    });
}

namespace {

// Beyond the radius the spotlight only darkens: colour times keep, alpha kept.
void darkenRun(uint32_t* __restrict p, int count, uint32_t keep)
{
    for (int x = 0; x < count; ++x)
        p[x] = (scalePixel(p[x], keep) & 0x00ffffffu) | (p[x] & 0xff000000u);
}

} // namespace

void spotlight(ImageView image, QPointF centre, double radius, double opacity, RgbColor colour)
{
    if (!(opacity > 0) || !std::isfinite(centre.x()) || !std::isfinite(centre.y()) || std::isnan(radius))
        return;
    opacity = std::min(opacity, 1.0);
    const double r = std::max(1.0, radius);
    const float o = float(opacity);
    const float ring[3] = {float(colour.red), float(colour.green), float(colour.blue)};
    const uint32_t keep = uint32_t(std::lround((1 - 0.45 * opacity) * 255));
    const int width = image.width;
    parallelRows(image.height, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            uint32_t* row = reinterpret_cast<uint32_t*>(image.row(y));
            const double dy = (y + 0.5 - centre.y()) / r;
            // Pixels whose centre may lie within the radius get the full
            // formula (it leaves those inside 0.78 of it unchanged); the
            // rest of the row is only darkened.
            int first = width, last = width;
            if (std::abs(dy) < 1) {
                const double half = std::sqrt(1 - dy * dy) * r;
                first = int(std::clamp(std::floor(centre.x() - half - 0.5), 0.0, double(width)));
                last = int(std::clamp(std::ceil(centre.x() + half - 0.5) + 1, double(first), double(width)));
            }
            darkenRun(row, first, keep);
            darkenRun(row + last, width - last, keep);
            // Distances relative to the radius, formed in double so that far
            // centres and huge radii stay finite.
            const float fy = float(dy);
            const double left = (first + 0.5 - centre.x()) / r, step = 1 / r;
            uint8_t* p = reinterpret_cast<uint8_t*>(row + first);
            for (int x = first; x < last; ++x, p += 4) {
                const float dx = float(left + (x - first) * step);
                const float d = std::sqrt(dx * dx + fy * fy);
                const float shade = smoothstep(0.78f, 1.0f, d) * o * 0.45f;
                const float outline = (1 - smoothstep(0.035f, 0.07f, std::abs(d - 0.86f))) * o * 0.20f;
                if (shade == 0 && outline == 0)
                    continue;
                const float alpha = p[3];
                for (int c = 0; c < 3; ++c) {
                    const float darkened = p[c] * (1 - shade);
                    p[c] = uint8_t(std::min(toByte(darkened + (ring[c] * alpha - darkened) * outline), p[3]));
                }
            }
        }
    });
}

} // namespace vido
