#include "render/raster/GaussianBlur.h"

#include "base/ParallelRows.h"
#include "base/PooledBytes.h"
#include "render/raster/WideVectors.h"

#include <algorithm>
#include <cmath>
#include <immintrin.h>
#include <vector>

namespace vido {

namespace {

// One box pass over `count` samples spaced `step` floats apart, each sample
// `lanes` floats wide: out[i] = mean of in[i - r … i + r], the ends extended.
// `padded` holds count + 2r samples of scratch. The lane count is fixed at
// compile time, so the lanes unroll and their sums stay in registers.
template <int lanes> void boxPass(const float* in, float* out, int count, int radius, float* padded)
{
    // The line between its ends repeated radius times each.
    for (int i = 0; i < radius; ++i) {
        std::copy_n(in, lanes, padded + i * lanes);
        std::copy_n(in + (count - 1) * lanes, lanes, padded + (radius + count + i) * lanes);
    }
    std::copy_n(in, count * lanes, padded + radius * lanes);
    const float scale = 1.0f / float(2 * radius + 1);
    std::array<float, lanes> sum{};
    for (int i = 0; i < 2 * radius + 1; ++i)
        for (int l = 0; l < lanes; ++l)
            sum[l] += padded[i * lanes + l];
    for (int i = 0; i < count; ++i) {
        for (int l = 0; l < lanes; ++l)
            out[i * lanes + l] = sum[l] * scale;
        // The window moves on only while there is a next sample: beyond the
        // last one it would read past the scratch line.
        if (i + 1 == count)
            break;
        for (int l = 0; l < lanes; ++l)
            sum[l] += padded[(i + 2 * radius + 1) * lanes + l] - padded[i * lanes + l];
    }
}

// A row added to the column sums, eight lanes a step. Returns the first lane
// not done.
VIDO_AVX2 int addRowWide(float* __restrict s, const float* __restrict row, int lanes)
{
    int l = 0;
    for (; l + 8 <= lanes; l += 8)
        _mm256_storeu_ps(s + l, _mm256_add_ps(_mm256_loadu_ps(s + l), _mm256_loadu_ps(row + l)));
    return l;
}

// One output row from the column sums, and the window moved on a row, eight
// lanes a step with columnPass's arithmetic. Returns the first lane not done.
VIDO_AVX2 int slideWide(float* __restrict s, float* __restrict o, const float* add, const float* remove, int lanes,
                        float scale)
{
    const __m256 factor = _mm256_set1_ps(scale);
    int l = 0;
    for (; l + 8 <= lanes; l += 8) {
        const __m256 sum = _mm256_loadu_ps(s + l);
        _mm256_storeu_ps(o + l, _mm256_mul_ps(sum, factor));
        const __m256 change = _mm256_sub_ps(_mm256_loadu_ps(add + l), _mm256_loadu_ps(remove + l));
        _mm256_storeu_ps(s + l, _mm256_add_ps(sum, change));
    }
    return l;
}

// The same pass down the columns of a strip: rows of `lanes` floats, the
// running sums kept for the whole row so the inner loops run along memory.
void columnPass(const float* in, float* out, int rows, int lanes, int radius)
{
    const float scale = 1.0f / float(2 * radius + 1);
    std::vector<float> sum(lanes, 0.0f);
    float* __restrict s = sum.data();
    const bool wide = wideVectors();
    for (int i = -radius; i <= radius; ++i) {
        const float* __restrict row = in + std::size_t(std::clamp(i, 0, rows - 1)) * lanes;
        for (int l = wide ? addRowWide(s, row, lanes) : 0; l < lanes; ++l)
            s[l] += row[l];
    }
    for (int y = 0; y < rows; ++y) {
        float* __restrict o = out + std::size_t(y) * lanes;
        const float* __restrict add = in + std::size_t(std::min(y + radius + 1, rows - 1)) * lanes;
        const float* __restrict remove = in + std::size_t(std::max(y - radius, 0)) * lanes;
        for (int l = wide ? slideWide(s, o, add, remove, lanes, scale) : 0; l < lanes; ++l) {
            o[l] = s[l] * scale;
            s[l] += add[l] - remove[l];
        }
    }
}

// Bytes as floats, eight a step. Returns the first byte not done.
VIDO_AVX2 int bytesToFloatsWide(const uint8_t* in, float* out, int count)
{
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + i));
        _mm256_storeu_ps(out + i, _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(bytes)));
    }
    return i;
}

// Two blurred pixels rounded to whole levels, alpha within 0…255 and each
// colour within 0…alpha, as 32-bit lanes.
VIDO_AVX2 inline __m256i roundedPixels(const float* in)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i levels = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_loadu_ps(in), _mm256_set1_ps(0.5f)));
    const __m256i alpha = _mm256_min_epi32(_mm256_max_epi32(_mm256_shuffle_epi32(levels, 0xff), zero),
                                           _mm256_set1_epi32(255));
    return _mm256_min_epi32(_mm256_max_epi32(levels, zero), alpha);
}

// Blurred pixels as bytes, four a step with the arithmetic of the loop after
// it. Returns the first float not done.
VIDO_AVX2 int floatsToPixelsWide(const float* in, uint8_t* out, int count)
{
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        // The halves hold pixels 0 and 2, then 1 and 3.
        const __m256i words = _mm256_packus_epi32(roundedPixels(in + i), roundedPixels(in + i + 8));
        const __m256i bytes = _mm256_packus_epi16(words, words);
        const __m256i ordered = _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm256_castsi256_si128(ordered));
    }
    return i;
}

} // namespace

std::array<int, 3> gaussianBoxWidths(double sigma)
{
    if (!(sigma > 0) || !std::isfinite(sigma))
        return {1, 1, 1};
    const double n = 3;
    const double ideal = std::sqrt(12 * sigma * sigma / n + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double idealCount = (12 * sigma * sigma - n * lower * lower - 4 * n * lower - 3 * n) / (-4.0 * lower - 4);
    const int count = int(std::lround(idealCount));
    std::array<int, 3> widths;
    for (int i = 0; i < 3; ++i)
        widths[i] = std::max(1, i < count ? lower : upper);
    return widths;
}

namespace {

// The blur of `lanesPerPixel` channels: all four, or the alpha alone (the
// colour then written as alpha when `grey`, else as 0).
void blur(ConstImageView source, ImageView destination, double sigma, int lanesPerPixel, bool grey)
{
    const int width = std::min(source.width, destination.width);
    const int height = std::min(source.height, destination.height);
    if (width <= 0 || height <= 0)
        return;
    // Beyond a few thousand pixels the blur is flat over any frame; the limit
    // keeps the box widths and their scratch lines in range.
    const std::array<int, 3> widths = gaussianBoxWidths(std::min(sigma, 8192.0));
    const int n = lanesPerPixel;
    // Every element is written before it is read: no zeroing. The scratch
    // comes from the image pool, so a blur run every frame reuses it.
    const PooledBytes pooled(sizeof(float) * std::size_t(width) * height * n);
    float* const buffer = pooled.as<float>();
    const int largestRadius = widths[2] / 2;

    parallelRows(height, [&](int begin, int end) {
        const std::size_t lineFloats = std::size_t(width) * n;
        const PooledBytes scratch(sizeof(float) * (2 * lineFloats + std::size_t(width + 2 * largestRadius) * n));
        float* line = scratch.as<float>();
        float* other = line + lineFloats;
        float* const padded = other + lineFloats;
        for (int y = begin; y < end; ++y) {
            const uint8_t* in = source.row(y);
            if (n == 4)
                for (int i = wideVectors() ? bytesToFloatsWide(in, line, width * 4) : 0; i < width * 4; ++i)
                    line[i] = in[i];
            else
                for (int x = 0; x < width; ++x)
                    line[x] = in[x * 4 + 3];
            for (int box : widths)
                if (box > 1) {
                    if (n == 4)
                        boxPass<4>(line, other, width, box / 2, padded);
                    else
                        boxPass<1>(line, other, width, box / 2, padded);
                    std::swap(line, other);
                }
            std::copy_n(line, lineFloats, buffer + std::size_t(y) * lineFloats);
        }
    }, 4);

    // Columns in strips of 256 floats keep the running sums in the cache.
    const int strip = 256 / n;
    const int strips = (width + strip - 1) / strip;
    parallelRows(strips, [&](int begin, int end) {
        const std::size_t stripFloats = std::size_t(strip) * n * height;
        const PooledBytes scratch(sizeof(float) * 2 * stripFloats);
        float* a = scratch.as<float>();
        float* b = a + stripFloats;
        for (int s = begin; s < end; ++s) {
            const int x0 = s * strip;
            const int lanes = std::min(strip, width - x0) * n;
            for (int y = 0; y < height; ++y)
                std::copy_n(&buffer[(std::size_t(y) * width + x0) * n], lanes, &a[std::size_t(y) * lanes]);
            for (int box : widths)
                if (box > 1) {
                    columnPass(a, b, height, lanes, box / 2);
                    std::swap(a, b);
                }
            for (int y = 0; y < height; ++y) {
                const float* in = &a[std::size_t(y) * lanes];
                uint8_t* out = destination.row(y) + x0 * 4;
                if (n == 4) {
                    for (int i = wideVectors() ? floatsToPixelsWide(in, out, lanes) : 0; i < lanes; i += 4) {
                        const int alpha = std::clamp(int(in[i + 3] + 0.5f), 0, 255);
                        for (int c = 0; c < 3; ++c)
                            out[i + c] = uint8_t(std::clamp(int(in[i + c] + 0.5f), 0, alpha));
                        out[i + 3] = uint8_t(alpha);
                    }
                } else {
                    for (int i = 0; i < lanes; ++i) {
                        const int alpha = std::clamp(int(in[i] + 0.5f), 0, 255);
                        const auto c = uint8_t(grey ? alpha : 0);
                        out[i * 4] = out[i * 4 + 1] = out[i * 4 + 2] = c;
                        out[i * 4 + 3] = uint8_t(alpha);
                    }
                }
            }
        }
    }, 1);
}

} // namespace

void gaussianBlur(ConstImageView source, ImageView destination, double sigma)
{
    blur(source, destination, sigma, 4, false);
}

void gaussianBlurAlpha(ConstImageView source, ImageView destination, double sigma, bool grey)
{
    blur(source, destination, sigma, 1, grey);
}

} // namespace vido
