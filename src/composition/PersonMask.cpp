#include "composition/PersonMask.h"

#include "base/ParallelRows.h"
#include "render/raster/Compositing.h"
#include "render/raster/GaussianBlur.h"
#include "render/raster/Resampler.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// The lowest and highest of `count` values (lowest and highest of each
// given apart: `lows`, `highs`, `stride` floats between values) over each
// run of `taps`, runs starting `taps` before the first value up to the last
// one; values outside count as none. Pairs (lowest, highest) go to `out`,
// `outStride` floats apart. The extremes of runs of 1, 2, 4 … are combined
// from those of half the length, and each run from two overlapping ones.
void windowExtremes(const float* lows, const float* highs, int count, int stride, int taps, float* out, int outStride,
                    std::vector<float>& padded)
{
    const int size = count + 2 * taps;
    padded.resize(std::size_t(size) * 2);
    for (int k = 0; k < size; ++k) {
        const int i = k - taps;
        const bool inside = i >= 0 && i < count;
        padded[std::size_t(k) * 2] = inside ? lows[std::size_t(i) * stride] : 256.0f;
        padded[std::size_t(k) * 2 + 1] = inside ? highs[std::size_t(i) * stride] : -1.0f;
    }
    int length = 1;
    for (; length * 2 <= taps; length *= 2)
        for (int k = 0; k + length < size; ++k) {
            padded[std::size_t(k) * 2] = std::min(padded[std::size_t(k) * 2], padded[std::size_t(k + length) * 2]);
            padded[std::size_t(k) * 2 + 1] =
                std::max(padded[std::size_t(k) * 2 + 1], padded[std::size_t(k + length) * 2 + 1]);
        }
    for (int c = 0; c < count + taps; ++c) {
        const std::size_t a = std::size_t(c) * 2, b = std::size_t(c + taps - length) * 2;
        out[std::size_t(c) * outStride] = std::min(padded[a], padded[b]);
        out[std::size_t(c) * outStride + 1] = std::max(padded[a + 1], padded[b + 1]);
    }
}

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
Image upsampleGuided(const Image& mask, const Image& guide, double spatialSigma, double lumaSigma)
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
    // the work on them. Bands reach the caller's through these references.
    struct Scratch {
        std::vector<float> smallLuma, alpha, across, window;
    };
    thread_local Scratch scratch;
    std::vector<float>& smallLuma = scratch.smallLuma;
    std::vector<float>& alpha = scratch.alpha;
    std::vector<float>& across = scratch.across;
    std::vector<float>& window = scratch.window;
    smallLuma.resize(std::size_t(mask.width()) * mask.height());
    alpha.resize(smallLuma.size());
    parallelRows(mask.height(), [&](int first, int last) {
        for (int j = first; j < last; ++j)
            for (int i = 0; i < mask.width(); ++i) {
                smallLuma[std::size_t(j) * mask.width() + i] = luma(small.pixel(i, j));
                alpha[std::size_t(j) * mask.width() + i] = mask.pixel(i, j).a;
            }
    });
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
    // Where the mask is the same under all of a window's taps, that value is
    // the answer whatever the weights: most of a matte is wholly in or out.
    // Lowest and highest mask value per window start (taps before 0 on).
    const int mw = mask.width(), mh = mask.height();
    const int starts = mw + taps;
    across.resize(std::size_t(mh) * starts * 2);
    parallelRows(mh, [&](int first, int last) {
        std::vector<float> padded;
        for (int j = first; j < last; ++j)
            windowExtremes(&alpha[std::size_t(j) * mw], &alpha[std::size_t(j) * mw], mw, 1, taps,
                           &across[std::size_t(j) * starts * 2], 2, padded);
    });
    window.resize(std::size_t(mh + taps) * starts * 2);
    parallelRows(starts, [&](int first, int last) {
        std::vector<float> padded;
        for (int c = first; c < last; ++c)
            windowExtremes(&across[std::size_t(c) * 2], &across[std::size_t(c) * 2 + 1], mh, starts * 2, taps,
                           &window[std::size_t(c) * 2], starts * 2, padded);
    });
    Image out(w, h);
    const float* lumaAt = smallLuma.data();
    const float* alphaAt = alpha.data();
    const float* windowAt = window.data();
    parallelRows(h, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const float* wy = &rows.weights[std::size_t(y) * taps];
            const int firstRow = rows.first[y];
            // Taps outside the mask weigh nothing: only those inside are summed.
            const int rowFrom = std::max(0, -firstRow), rowTo = std::min(taps, mh - firstRow);
            Rgba8* line = &out.pixel(0, y);
            for (int x = 0; x < w; ++x) {
                const int firstColumn = columns.first[x];
                const std::size_t at = (std::size_t(firstRow + taps) * starts + (firstColumn + taps)) * 2;
                if (windowAt[at] == windowAt[at + 1]) {
                    const auto a = uint8_t(windowAt[at]);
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
        }
    });
    return out;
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
// it, so it comes out as from the whole picture; the rest is filled.
Image trimAndFeather(const Image& mask, int trimRadius, double sigma)
{
    constexpr int tile = 32;
    const int w = mask.width(), h = mask.height();
    int reach = std::max(trimRadius, 0);
    if (sigma > 0)
        for (const int box : gaussianBoxWidths(sigma))
            reach += box / 2;
    const int columns = (w + tile - 1) / tile, rows = (h + tile - 1) / tile;
    const auto tileRect = [&](int i, int j) { return QRect(i * tile, j * tile, tile, tile) & mask.rect(); };
    // Lowest and highest alpha of each tile.
    std::vector<std::array<uint8_t, 2>> range(std::size_t(columns) * rows);
    parallelRows(rows, [&](int first, int last) {
        for (int j = first; j < last; ++j)
            for (int i = 0; i < columns; ++i) {
                const QRect r = tileRect(i, j);
                uint8_t lo = 255, hi = 0;
                for (int y = r.top(); y <= r.bottom(); ++y) {
                    const Rgba8* line = &mask.pixel(0, y);
                    for (int x = r.left(); x <= r.right(); ++x) {
                        lo = std::min(lo, line[x].a);
                        hi = std::max(hi, line[x].a);
                    }
                }
                range[std::size_t(j) * columns + i] = {lo, hi};
            }
    }, 1);
    const int around = (reach + tile - 1) / tile;
    Image out(w, h);
    parallelRows(rows, [&](int first, int last) {
        for (int j = first; j < last; ++j)
            for (int i = 0; i < columns; ++i) {
                uint8_t lo = 255, hi = 0;
                for (int b = std::max(j - around, 0); b <= std::min(j + around, rows - 1); ++b)
                    for (int a = std::max(i - around, 0); a <= std::min(i + around, columns - 1); ++a) {
                        lo = std::min(lo, range[std::size_t(b) * columns + a][0]);
                        hi = std::max(hi, range[std::size_t(b) * columns + a][1]);
                    }
                const QRect r = tileRect(i, j);
                if (lo == hi) {
                    fill(out.view(r), {lo, lo, lo, lo});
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
                copyPixels(part.view(r.translated(-margin.topLeft())), out.view(r));
            }
    }, 1);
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
    return reduced(image, width, height);
}

Image refine(const Image& mask, const Image& camera, double trim, double feather)
{
    if (camera.isNull() || mask.isNull())
        return Image(camera.width(), camera.height(), Image::Contents::Transparent);
    Image refined = upsampleGuided(mask, camera, 4, 0.2);
    const double unit = std::min(camera.width(), camera.height()) / 720.0;
    const int trimRadius = int(std::lround(unitsClamped(trim) * unit));
    const double sigma = unitsClamped(feather) * unit;
    if (trimRadius > 0 || sigma > 0)
        refined = trimAndFeather(refined, trimRadius, sigma);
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

Image blendThroughMask(const Image& camera, Image background, const Image& mask)
{
    blendWithMask(camera.view(), mask.view(), background.view());
    return background;
}

} // namespace vido::PersonMask
