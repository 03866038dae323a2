#include "render/raster/CursorBlur.h"

#include "base/ParallelRows.h"
#include "render/raster/PixelMath.h"
#include "render/raster/WideVectors.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <immintrin.h>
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
// centres of the edge pixels: the first pixel and the weight of the one
// after it in 1/65535.
struct Tap {
    int index;
    uint16_t weight;
};

Tap tapAt(double position, int size)
{
    const double u = std::clamp(position, 0.5, size - 0.5) - 0.5;
    const int index = std::min(int(std::floor(u)), size - 1);
    return {index, uint16_t(std::lround((u - index) * 65535))};
}

// Weights of a pixel pair in the lanes of its two pixels.
__m128i shutterWeights(uint16_t weight)
{
    const short second = short(weight), first = short(65535 - weight);
    return _mm_setr_epi16(first, first, first, first, second, second, second, second);
}

// The bytes of two rows mixed as mixRows does, 32 a step. Returns the first
// byte not done.
VIDO_AVX2 int mixRowsWide(const uint8_t* __restrict a, const uint8_t* __restrict b, uint16_t t,
                          uint16_t* __restrict out, int count)
{
    const __m256i wa = _mm256_set1_epi16(short(65535 - t)), wb = _mm256_set1_epi16(short(t));
    int i = 0;
    for (; i + 32 <= count; i += 32)
        for (int half = 0; half < 32; half += 16) {
            const __m256i va = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i + half)));
            const __m256i vb = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i + half)));
            const __m256i mixed = _mm256_add_epi16(_mm256_mulhi_epu16(_mm256_slli_epi16(va, 8), wa),
                                                   _mm256_mulhi_epu16(_mm256_slli_epi16(vb, 8), wb));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + half), mixed);
        }
    return i;
}

// One row of bytes mixed from two rows, a·(1 − t) + b·t, as 8.8 fixed
// point; the last pixel repeated once beyond the row, so a pair of pixels
// can always be read.
void mixRows(const uint8_t* __restrict a, const uint8_t* __restrict b, uint16_t t, uint16_t* __restrict out,
             int count)
{
    const __m128i wa = _mm_set1_epi16(short(65535 - t)), wb = _mm_set1_epi16(short(t));
    const __m128i zero = _mm_setzero_si128();
    int i = wideVectors() ? mixRowsWide(a, b, t, out, count) : 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i low = _mm_add_epi16(_mm_mulhi_epu16(_mm_unpacklo_epi8(zero, va), wa),
                                          _mm_mulhi_epu16(_mm_unpacklo_epi8(zero, vb), wb));
        const __m128i high = _mm_add_epi16(_mm_mulhi_epu16(_mm_unpackhi_epi8(zero, va), wa),
                                           _mm_mulhi_epu16(_mm_unpackhi_epi8(zero, vb), wb));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), high);
    }
    for (; i < count; ++i)
        out[i] = uint16_t((uint32_t(a[i] << 8) * (65535 - t) >> 16) + (uint32_t(b[i] << 8) * t >> 16));
    std::memcpy(out + count, out + count - 4, 4 * sizeof(uint16_t));
}

// The column taps of one sample direction: for every output column where its
// pixel pair starts in a mixed row and the weights of the pair, the weights
// of neighbouring columns side by side so that two can be read at once.
struct Columns {
    std::vector<std::ptrdiff_t> start;
    std::vector<uint16_t> weights; // eight per column
};

// The bilinear sample of a mixed row at a column tap, in lanes 0–3.
__m128i columnSample(const uint16_t* row, const Columns& columns, int x)
{
    const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + columns.start[x]));
    const __m128i weights = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&columns.weights[x * 8]));
    const __m128i weighted = _mm_mulhi_epu16(pair, weights);
    return _mm_add_epi16(weighted, _mm_srli_si128(weighted, 8));
}

// The weighted pixel pairs of columns x and x + 1, one column in each half.
VIDO_AVX2 inline __m256i weightedPairs(const uint16_t* row, const Columns& columns, int x)
{
    const __m256i pairs = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(row + columns.start[x + 1]),
                                              reinterpret_cast<const __m128i*>(row + columns.start[x]));
    const __m256i weights = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&columns.weights[x * 8]));
    return _mm256_mulhi_epu16(pairs, weights);
}

// The samples of columns x … x + 3: columns x and x + 2 in the first half,
// x + 1 and x + 3 in the second.
VIDO_AVX2 inline __m256i columnSamples(const uint16_t* row, const Columns& columns, int x)
{
    const __m256i first = weightedPairs(row, columns, x), second = weightedPairs(row, columns, x + 2);
    return _mm256_add_epi16(_mm256_unpacklo_epi64(first, second), _mm256_unpackhi_epi64(first, second));
}

// Four pixels of a shuttered row a step, shutterRow's arithmetic. Returns
// the first pixel not done.
VIDO_AVX2 int shutterRowWide(const uint16_t* behind, const uint16_t* ahead, const Columns& behindColumns,
                             const Columns& aheadColumns, const uint8_t* __restrict here, uint8_t* __restrict out,
                             int width)
{
    // The bytes of pixels 0 and 2 as the high bytes of the first half's
    // lanes, those of pixels 1 and 3 likewise in the second half.
    const __m256i spread = _mm256_setr_epi8(-1, 0, -1, 1, -1, 2, -1, 3, -1, 8, -1, 9, -1, 10, -1, 11, //
                                            -1, 4, -1, 5, -1, 6, -1, 7, -1, 12, -1, 13, -1, 14, -1, 15);
    const __m256i half = _mm256_set1_epi16(128);
    const __m256i together = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m256i back = columnSamples(behind, behindColumns, x);
        const __m256i front = columnSamples(ahead, aheadColumns, x);
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(here + x * 4));
        const __m256i centre = _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(pixels), spread);
        const __m256i mean = _mm256_avg_epu16(_mm256_avg_epu16(back, front), centre);
        const __m256i bytes = _mm256_srli_epi16(_mm256_adds_epu16(mean, half), 8);
        const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(bytes, bytes), together);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x * 4), _mm256_castsi256_si128(packed));
    }
    return x;
}

// One shuttered row from the two mixed rows and the frame's own row: half
// the pixel, a quarter each of the samples behind and ahead, in 8.8 fixed
// point rounded once at the end.
void shutterRow(const uint16_t* behind, const uint16_t* ahead, const Columns& behindColumns,
                const Columns& aheadColumns, const uint8_t* __restrict here, uint8_t* __restrict out, int width)
{
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    int x = wideVectors() ? shutterRowWide(behind, ahead, behindColumns, aheadColumns, here, out, width) : 0;
    for (; x < width; ++x) {
        const __m128i back = columnSample(behind, behindColumns, x);
        const __m128i front = columnSample(ahead, aheadColumns, x);
        int32_t pixel;
        std::memcpy(&pixel, here + x * 4, 4);
        const __m128i centre = _mm_unpacklo_epi8(zero, _mm_cvtsi32_si128(pixel));
        const __m128i mean = _mm_avg_epu16(_mm_avg_epu16(back, front), centre);
        const __m128i bytes = _mm_srli_epi16(_mm_adds_epu16(mean, half), 8);
        pixel = _mm_cvtsi128_si32(_mm_packus_epi16(bytes, bytes));
        std::memcpy(out + x * 4, &pixel, 4);
    }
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
    Columns columns[2];
    for (int t = 0; t < 2; ++t) {
        columns[t].start.resize(width);
        columns[t].weights.resize(std::size_t(width) * 8);
        for (int x = 0; x < width; ++x) {
            const Tap tap = tapAt((x + 0.5) * horizontal[t].scale + horizontal[t].shift, width);
            columns[t].start[x] = std::ptrdiff_t(tap.index) * 4;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(&columns[t].weights[x * 8]), shutterWeights(tap.weight));
        }
    }
    parallelRows(height, [&](int begin, int end) {
        const int count = width * 4;
        std::vector<uint16_t> behind(count + 4), ahead(count + 4);
        for (int y = begin; y < end; ++y) {
            uint16_t* mixed[2] = {behind.data(), ahead.data()};
            for (int t = 0; t < 2; ++t) {
                const Tap row = tapAt((y + 0.5) * vertical[t].scale + vertical[t].shift, height);
                mixRows(frame.row(row.index), frame.row(std::min(row.index + 1, height - 1)), row.weight, mixed[t],
                        count);
            }
            shutterRow(behind.data(), ahead.data(), columns[0], columns[1], frame.row(y), out.row(y), width);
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
