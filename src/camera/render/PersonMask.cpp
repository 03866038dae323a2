#include "camera/render/PersonMask.h"

#include "base/ParallelRows.h"
#include "render/raster/Compositing.h"
#include "render/raster/GaussianBlur.h"
#include "render/raster/Resampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <smmintrin.h>
#include <vector>

namespace vido::PersonMask {

namespace {

Image resized(const Image& image, int width, int height)
{
    Image out(width, height);
    resample(image.view(), out.view(),
             {double(width) / image.width(), double(height) / image.height(), 0, 0}, EdgeMode::Clamp);
    return out;
}

// 2 to the power x for x ≤ 0, four at once, within 2e-4 of the exact
// value: a weight, not a measure.
inline __m128 exp2NonPositive(__m128 x)
{
    x = _mm_max_ps(x, _mm_set1_ps(-126.0f));
    const __m128 whole = _mm_floor_ps(x);
    const __m128 f = _mm_sub_ps(x, whole);
    const auto step = [&](__m128 p, float c) { return _mm_add_ps(_mm_mul_ps(p, f), _mm_set1_ps(c)); };
    const __m128 p = step(step(step(step(step(_mm_set1_ps(0.0013333558f), 0.0096181291f), 0.0555041087f),
                                         0.2402265070f),
                                    0.6931471806f),
                               1.0f);
    const __m128i exponent = _mm_slli_epi32(_mm_add_epi32(_mm_cvtps_epi32(whole), _mm_set1_epi32(127)), 23);
    return _mm_mul_ps(p, _mm_castsi128_ps(exponent));
}

double unitsClamped(double value)
{
    return std::isnan(value) ? 5.0 : std::clamp(value, 0.0, 5.0);
}

// Side of the square tiles the matte is worked out in: a tile whose
// surroundings are all one value is filled.
constexpr int tile = 32;

// Rows of a strip: the upsampling shares out strips, finer than tiles, so
// its bands even out.
constexpr int strip = 8;

// Lowest and highest alpha of each strip's part in each tile column, strip
// by strip.
struct TileRanges {
    int columns = 0;
    std::vector<std::array<uint8_t, 2>> range;
};

// A mask at the camera picture's size and the ranges of its tiles.
struct Upsampled {
    Image mask;
    TileRanges tiles;
};

// The image reduced to width × height (at most its size). A strong
// reduction is halved first: the filter then runs over a quarter of the
// pixels with half the taps, or not at all.
Image reduced(const Image& image, int width, int height)
{
    Image halved;
    while (width * 2 <= (halved.isNull() ? image : halved).width()
           && height * 2 <= (halved.isNull() ? image : halved).height()) {
        const Image& from = halved.isNull() ? image : halved;
        Image half(from.width() / 2, from.height() / 2);
        halve(from.view(), half.view());
        halved = std::move(half);
    }
    if (halved.isNull())
        return resized(image, width, height);
    if (halved.width() == width && halved.height() == height)
        return halved;
    return resized(halved, width, height);
}

// Joint bilateral upsampling: each output pixel weighs the low-resolution
// mask samples around it by distance and by how alike the guide's luma is.
Upsampled upsampleGuided(const Image& mask, const Image& guide, double spatialSigma, double lumaSigma)
{
    const int w = guide.width();
    const int h = guide.height();
    const double sx = double(mask.width()) / w;
    const double sy = double(mask.height()) / h;
    auto luma = [](const Rgba8& p) { return float((0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b) / 255.0); };
    // Luma of the guide at mask resolution, to compare against, and the mask as numbers.
    const Image small = reduced(guide, mask.width(), mask.height());
    // Every frame needs the same working memory, each element written before
    // it is read: kept per calling thread, since fresh pages cost more than
    // the work on them. At mask resolution: too little work to share out.
    struct Scratch {
        std::vector<float> smallLuma, alpha;
    };
    thread_local Scratch scratch;
    std::vector<float>& smallLuma = scratch.smallLuma;
    std::vector<float>& alpha = scratch.alpha;
    smallLuma.resize(std::size_t(mask.width()) * mask.height());
    alpha.resize(smallLuma.size());
    for (int j = 0; j < mask.height(); ++j)
        for (int i = 0; i < mask.width(); ++i) {
            smallLuma[std::size_t(j) * mask.width() + i] = luma(small.pixel(i, j));
            alpha[std::size_t(j) * mask.width() + i] = mask.pixel(i, j).a;
        }
    const double sigmaLow = std::max(spatialSigma * std::max(sx, sy), 0.5);
    const int radius = std::max(1, int(std::ceil(2 * sigmaLow)));
    const int taps = 2 * radius;
    // The distance weight splits into a column and a row factor, worked out
    // once per output column and row.
    struct Axis {
        std::vector<int> first;
        std::vector<float> weights; // taps per output index; 0 outside the mask
    };
    const auto axis = [&](int outputs, double scale, int size) {
        Axis a{std::vector<int>(outputs), std::vector<float>(std::size_t(outputs) * taps)};
        for (int o = 0; o < outputs; ++o) {
            const double c = (o + 0.5) * scale - 0.5;
            a.first[o] = int(std::floor(c)) - radius + 1;
            for (int k = 0; k < taps; ++k) {
                const int i = a.first[o] + k;
                const double d = i - c;
                a.weights[std::size_t(o) * taps + k] =
                    i < 0 || i >= size ? 0.0f : float(std::exp(-d * d / (2 * sigmaLow * sigmaLow)));
            }
        }
        return a;
    };
    const Axis columns = axis(w, sx, mask.width());
    const Axis rows = axis(h, sy, mask.height());
    // The luma weight exp(−dl² / 2σ²) as a power of two of dl² times this.
    const float lumaExponent = float(-1.0 / (2 * lumaSigma * lumaSigma) / std::log(2.0));
    const int mw = mask.width(), mh = mask.height();
    Upsampled result{Image(w, h), {(w + tile - 1) / tile, {}}};
    Image& out = result.mask;
    const int strips = (h + strip - 1) / strip;
    result.tiles.range.assign(std::size_t(result.tiles.columns) * strips, {255, 0});
    const float* lumaAt = smallLuma.data();
    const float* alphaAt = alpha.data();
    // Bands of whole strips, so each band finds its strips' ranges.
    parallelRows(strips, [&](int firstStrip, int lastStrip) {
        // Where the mask is the same under all of a window's taps, that value
        // is the answer whatever the weights: most of a matte is wholly in or
        // out. Lowest and highest mask value under the taps' rows, per
        // column, then per window (by its first column + taps), for the rows
        // of the output row being worked out; output rows share them.
        std::vector<float> columnLow(mw), columnHigh(mw), windowLow(mw + taps), windowHigh(mw + taps);
        int extremesFor = std::numeric_limits<int>::min();
        for (int y = firstStrip * strip; y < std::min(h, lastStrip * strip); ++y) {
            const float* wy = &rows.weights[std::size_t(y) * taps];
            const int firstRow = rows.first[y];
            // Taps outside the mask weigh nothing: only those inside are summed.
            const int rowFrom = std::max(0, -firstRow), rowTo = std::min(taps, mh - firstRow);
            if (firstRow != extremesFor) {
                extremesFor = firstRow;
                std::fill(columnLow.begin(), columnLow.end(), 256.0f);
                std::fill(columnHigh.begin(), columnHigh.end(), -1.0f);
                for (int l = rowFrom; l < rowTo; ++l) {
                    const float* values = alphaAt + std::size_t(firstRow + l) * mw;
                    for (int i = 0; i < mw; ++i) {
                        columnLow[i] = std::min(columnLow[i], values[i]);
                        columnHigh[i] = std::max(columnHigh[i], values[i]);
                    }
                }
                for (int start = 0; start < mw + taps; ++start) {
                    float low = 256.0f, high = -1.0f;
                    for (int i = std::max(start - taps, 0); i < std::min(start, mw); ++i) {
                        low = std::min(low, columnLow[i]);
                        high = std::max(high, columnHigh[i]);
                    }
                    windowLow[start] = low;
                    windowHigh[start] = high;
                }
            }
            Rgba8* line = &out.pixel(0, y);
            for (int x = 0; x < w; ++x) {
                const int firstColumn = columns.first[x];
                if (windowLow[firstColumn + taps] == windowHigh[firstColumn + taps]) {
                    const auto a = uint8_t(windowLow[firstColumn + taps]);
                    line[x] = {a, a, a, a};
                    continue;
                }
                const float* wx = &columns.weights[std::size_t(x) * taps];
                const int columnFrom = std::max(0, -firstColumn), columnTo = std::min(taps, mw - firstColumn);
                const float center = luma(guide.pixel(x, y));
                // Four taps at a time; the taps outside the mask (their
                // weight 0) at its left and right edges on their own.
                const int fours = columnFrom == 0 ? (columnTo - columnFrom) / 4 * 4 : 0;
                __m128 sums = _mm_setzero_ps(), weightSums = _mm_setzero_ps();
                const __m128 centers = _mm_set1_ps(center), exponent = _mm_set1_ps(lumaExponent);
                for (int l = rowFrom; l < rowTo; ++l) {
                    const std::size_t row = std::size_t(firstRow + l) * mw + std::size_t(firstColumn);
                    const float* lumaRow = lumaAt + row;
                    const float* alphaRow = alphaAt + row;
                    const __m128 rowWeight = _mm_set1_ps(wy[l]);
                    int k = columnFrom;
                    for (; k < fours; k += 4) {
                        const __m128 dl = _mm_sub_ps(_mm_loadu_ps(lumaRow + k), centers);
                        const __m128 weight = _mm_mul_ps(_mm_mul_ps(rowWeight, _mm_loadu_ps(wx + k)),
                                                         exp2NonPositive(_mm_mul_ps(_mm_mul_ps(dl, dl), exponent)));
                        sums = _mm_add_ps(sums, _mm_mul_ps(weight, _mm_loadu_ps(alphaRow + k)));
                        weightSums = _mm_add_ps(weightSums, weight);
                    }
                    for (; k < columnTo; ++k) {
                        const float dl = lumaRow[k] - center;
                        const __m128 weight = _mm_mul_ss(_mm_set_ss(wy[l] * wx[k]),
                                                         exp2NonPositive(_mm_set_ss(dl * dl * lumaExponent)));
                        sums = _mm_add_ss(sums, _mm_mul_ss(weight, _mm_set_ss(alphaRow[k])));
                        weightSums = _mm_add_ss(weightSums, weight);
                    }
                }
                const auto total = [](__m128 v) {
                    v = _mm_add_ps(v, _mm_movehl_ps(v, v));
                    return _mm_cvtss_f32(_mm_add_ss(v, _mm_shuffle_ps(v, v, 1)));
                };
                const float sum = total(sums), weights = total(weightSums);
                const uint8_t a = uint8_t(std::clamp(std::lround(weights > 0 ? sum / weights : 0), 0L, 255L));
                line[x] = {a, a, a, a};
            }
            std::array<uint8_t, 2>* range = &result.tiles.range[std::size_t(y / strip) * result.tiles.columns];
            for (int x = 0; x < w; ++x) {
                std::array<uint8_t, 2>& r = range[x / tile];
                r = {std::min(r[0], line[x].a), std::max(r[1], line[x].a)};
            }
        }
    }, 1);
    return result;
}

// Minimum filter over a square of the given radius: the matte shrinks
// inwards. Rows, then columns, each band of rows on its own thread.
Image erode(const Image& mask, int radius)
{
    const int w = mask.width(), h = mask.height();
    Image rows(w, h);
    parallelRows(h, [&](int begin, int end) {
        for (int y = begin; y < end; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t m = 255;
                for (int i = std::max(0, x - radius); i <= std::min(w - 1, x + radius); ++i)
                    m = std::min(m, mask.pixel(i, y).a);
                rows.pixel(x, y) = {m, m, m, m};
            }
    });
    Image out(w, h);
    parallelRows(h, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            Rgba8* row = &out.pixel(0, y);
            for (int x = 0; x < w; ++x)
                row[x].a = 255;
            for (int j = std::max(0, y - radius); j <= std::min(h - 1, y + radius); ++j) {
                const Rgba8* from = &rows.pixel(0, j);
                for (int x = 0; x < w; ++x)
                    row[x].a = std::min(row[x].a, from[x].a);
            }
            for (int x = 0; x < w; ++x)
                row[x] = {row[x].a, row[x].a, row[x].a, row[x].a};
        }
    });
    return out;
}

// Erosion by `trimRadius`, then the feather's blur, worked out only near
// the matte's edges: most of a matte is wholly in or out, and there both
// leave it as it is. Each tile whose surroundings (as far as the two reach)
// are not all one value is worked out on its own, with that margin around
// it, so it comes out as from the whole picture. Each tile goes to
// `put(rect, part)`, the part's rect `rect` at (0, 0); a tile of one value
// to `fillTile(rect, value)`, from several threads at once.
template <class Put, class FillTile>
void trimAndFeather(const Upsampled& upsampled, int trimRadius, double sigma, Put&& put, FillTile&& fillTile)
{
    const Image& mask = upsampled.mask;
    const TileRanges& tiles = upsampled.tiles;
    const int w = mask.width(), h = mask.height();
    int reach = std::max(trimRadius, 0);
    if (sigma > 0)
        for (const int box : gaussianBoxWidths(sigma))
            reach += box / 2;
    const int columns = tiles.columns, rows = (h + tile - 1) / tile;
    const int strips = int(tiles.range.size()) / columns;
    const int around = (reach + tile - 1) / tile;
    // Bands of tiles in reading order: the edge's tiles cost the most, and
    // fall to several bands.
    parallelRows(rows * columns, [&](int first, int last) {
        for (int k = first; k < last; ++k) {
            const int j = k / columns, i = k % columns;
            uint8_t lo = 255, hi = 0;
            for (int b = std::max(j - around, 0) * tile / strip;
                 b < std::min((j + around + 1) * tile / strip, strips); ++b)
                for (int a = std::max(i - around, 0); a <= std::min(i + around, columns - 1); ++a) {
                    lo = std::min(lo, tiles.range[std::size_t(b) * columns + a][0]);
                    hi = std::max(hi, tiles.range[std::size_t(b) * columns + a][1]);
                }
            const QRect r = QRect(i * tile, j * tile, tile, tile) & QRect(0, 0, w, h);
            if (lo == hi) {
                fillTile(r, lo);
                continue;
            }
            // Inside a band the kernels below run on this thread alone.
            const QRect margin = r.adjusted(-reach, -reach, reach, reach) & mask.rect();
            Image part(margin.width(), margin.height());
            copyPixels(mask.view(margin), part.view());
            if (trimRadius > 0)
                part = erode(part, trimRadius);
            if (sigma > 0)
                gaussianBlurAlpha(part.view(), part.view(), sigma, true);
            put(r, part.view(r.translated(-margin.topLeft())));
        }
    }, 1);
}

struct Refinement {
    int trimRadius;
    double sigma;
};

Refinement refinement(const Image& camera, double trim, double feather)
{
    const double unit = std::min(camera.width(), camera.height()) / 720.0;
    return {int(std::lround(unitsClamped(trim) * unit)), unitsClamped(feather) * unit};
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
    return reduced(image, width, height);
}

Image refine(const Image& mask, const Image& camera, double trim, double feather)
{
    if (camera.isNull() || mask.isNull())
        return Image(camera.width(), camera.height(), Image::Contents::Transparent);
    Upsampled upsampled = upsampleGuided(mask, camera, 4, 0.2);
    const Refinement r = refinement(camera, trim, feather);
    if (r.trimRadius <= 0 && !(r.sigma > 0))
        return std::move(upsampled.mask);
    Image out(camera.width(), camera.height());
    trimAndFeather(
        upsampled, r.trimRadius, r.sigma, [&](const QRect& rect, ConstImageView part) { copyPixels(part, out.view(rect)); },
        [&](const QRect& rect, uint8_t value) { fill(out.view(rect), {value, value, value, value}); });
    return out;
}

Image blendRefined(const Image& mask, const Image& camera, Image background, double trim, double feather)
{
    if (camera.isNull() || mask.isNull())
        return background;
    const Upsampled upsampled = upsampleGuided(mask, camera, 4, 0.2);
    const Refinement r = refinement(camera, trim, feather);
    trimAndFeather(
        upsampled, r.trimRadius, r.sigma,
        [&](const QRect& rect, ConstImageView part) { blendWithMask(camera.view(rect), part, background.view(rect)); },
        [&](const QRect& rect, uint8_t value) {
            if (value == 255) {
                copyPixels(camera.view(rect), background.view(rect));
            } else if (value > 0) {
                Image part(rect.width(), rect.height());
                fill(part.view(), {value, value, value, value});
                blendWithMask(camera.view(rect), part.view(), background.view(rect));
            }
        });
    return background;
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

Image blendThroughMask(const Image& camera, Image background, const Image& mask)
{
    blendWithMask(camera.view(), mask.view(), background.view());
    return background;
}

} // namespace vido::PersonMask
