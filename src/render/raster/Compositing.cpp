#include "render/raster/Compositing.h"

#include "base/ParallelRows.h"
#include "render/raster/PixelMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// SSE4.1 is part of x86-64-v2, the architecture level we build for.
#if !defined(__SSE4_1__)
#error "The image kernels need x86-64-v2 (SSE4.1)"
#endif
#include <smmintrin.h>

namespace vido {

namespace {

template <class Row> void forRows(int height, int width, Row&& row)
{
    // Bands of a few thousand pixels are not worth a thread hand-off.
    parallelRows(height, row, std::max(1, 16384 / std::max(1, width)));
}

} // namespace

void fill(ImageView destination, Rgba8 colour)
{
    uint32_t packed;
    std::memcpy(&packed, &colour, 4);
    forRows(destination.height, destination.width, [&](int begin, int end) {
        for (int y = begin; y < end; ++y)
            std::fill_n(reinterpret_cast<uint32_t*>(destination.row(y)), destination.width, packed);
    });
}

namespace {

// Each channel of four pixels times its factor / 255, rounded as scalePixel
// rounds: the 16-bit factors for the first two pixels' channels, then for
// the last two's.
__m128i scaleFour(__m128i four, __m128i firstFactors, __m128i lastFactors)
{
    const __m128i zero = _mm_setzero_si128();
    const auto scale = [](__m128i lanes, __m128i factors) {
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(lanes, factors), _mm_set1_epi16(0x80));
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    return _mm_packus_epi16(scale(_mm_unpacklo_epi8(four, zero), firstFactors),
                            scale(_mm_unpackhi_epi8(four, zero), lastFactors));
}

// Four premultiplied pixels over four others.
__m128i overFour(__m128i source, __m128i destination)
{
    // Each pixel's alpha in the 16-bit lanes of its four channels.
    const __m128i firstAlphas = _mm_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
    const __m128i lastAlphas = _mm_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i kept = scaleFour(destination, _mm_sub_epi16(full, _mm_shuffle_epi8(source, firstAlphas)),
                                   _mm_sub_epi16(full, _mm_shuffle_epi8(source, lastAlphas)));
    return _mm_adds_epu8(source, kept);
}

void compositeRow(const uint32_t* __restrict s, uint32_t* __restrict d, int width, uint32_t opacity)
{
    int x = 0;
    if (opacity == 255) {
        // Most of a layer is opaque (a picture) or empty (around an overlay):
        // four such pixels are copied or skipped without reading beneath.
        const __m128i alpha = _mm_set1_epi32(int(0xff000000u));
        for (; x + 4 <= width; x += 4) {
            const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(four, alpha), alpha)) == 0xffff)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), four);
            else if (!_mm_testz_si128(four, four))
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                                 overFour(four, _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x))));
        }
        for (; x < width; ++x)
            d[x] = s[x] + scalePixel(d[x], 255 - (s[x] >> 24));
        return;
    }
    const __m128i factors = _mm_set1_epi16(short(opacity));
    for (; x + 4 <= width; x += 4) {
        const __m128i faded =
            scaleFour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x)), factors, factors);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                         overFour(faded, _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x))));
    }
    for (; x < width; ++x) {
        const uint32_t faded = scalePixel(s[x], opacity);
        d[x] = faded + scalePixel(d[x], 255 - (faded >> 24));
    }
}

} // namespace

void copyPixels(ConstImageView source, ImageView destination)
{
    for (int y = 0; y < destination.height; ++y)
        std::memcpy(destination.row(y), source.row(y), std::size_t(destination.width) * 4);
}

void compositeOver(ConstImageView source, ImageView destination, double opacity)
{
    const int width = std::min(source.width, destination.width);
    const int height = std::min(source.height, destination.height);
    const uint32_t o = uint32_t(std::lround(std::clamp(opacity, 0.0, 1.0) * 255));
    if (o == 0)
        return;
    forRows(height, width, [&](int begin, int end) {
        for (int y = begin; y < end; ++y)
            compositeRow(reinterpret_cast<const uint32_t*>(source.row(y)), reinterpret_cast<uint32_t*>(destination.row(y)),
                         width, o);
    });
}

void blendWithMask(ConstImageView source, ConstImageView mask, ImageView destination)
{
    const int width = std::min({source.width, mask.width, destination.width});
    const int height = std::min({source.height, mask.height, destination.height});
    forRows(height, width, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const uint32_t* __restrict s = reinterpret_cast<const uint32_t*>(source.row(y));
            const uint32_t* __restrict m = reinterpret_cast<const uint32_t*>(mask.row(y));
            uint32_t* __restrict d = reinterpret_cast<uint32_t*>(destination.row(y));
            // Most of a shape's mask is wholly in or out: four such pixels
            // are copied or left alone.
            const __m128i alpha = _mm_set1_epi32(int(0xff000000u));
            int x = 0;
            for (; x + 4 <= width; x += 4) {
                const __m128i four = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(m + x)), alpha);
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(four, alpha)) == 0xffff)
                    std::memcpy(d + x, s + x, 16);
                else if (!_mm_testz_si128(four, four))
                    for (int i = x; i < x + 4; ++i) {
                        const uint32_t weight = m[i] >> 24;
                        d[i] = scalePixel(s[i], weight) + scalePixel(d[i], 255 - weight);
                    }
            }
            for (; x < width; ++x) {
                const uint32_t weight = m[x] >> 24;
                d[x] = scalePixel(s[x], weight) + scalePixel(d[x], 255 - weight);
            }
        }
    });
}

void crossFade(ConstImageView from, ConstImageView to, ImageView destination, double fraction)
{
    const uint32_t t = uint32_t(std::lround(std::clamp(fraction, 0.0, 1.0) * 255));
    const int width = std::min({from.width, to.width, destination.width});
    const int height = std::min({from.height, to.height, destination.height});
    const __m128i kept = _mm_set1_epi16(short(255 - t)), taken = _mm_set1_epi16(short(t));
    forRows(height, width, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            // The destination may be `from` itself: each pixel is read before it is written.
            const uint32_t* a = reinterpret_cast<const uint32_t*>(from.row(y));
            const uint32_t* __restrict b = reinterpret_cast<const uint32_t*>(to.row(y));
            uint32_t* d = reinterpret_cast<uint32_t*>(destination.row(y));
            int x = 0;
            for (; x + 4 <= width; x += 4) {
                const __m128i first = scaleFour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x)), kept, kept);
                const __m128i second = scaleFour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x)), taken, taken);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_adds_epu8(first, second));
            }
            for (; x < width; ++x)
                d[x] = scalePixel(a[x], 255 - t) + scalePixel(b[x], t);
        }
    });
}

void scaleAlpha(ImageView image, double factor)
{
    const uint32_t o = uint32_t(std::lround(std::clamp(factor, 0.0, 1.0) * 255));
    if (o == 255)
        return;
    forRows(image.height, image.width, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            uint32_t* __restrict p = reinterpret_cast<uint32_t*>(image.row(y));
            const int w = image.width;
            const uint32_t factor8 = o;
            for (int x = 0; x < w; ++x)
                p[x] = scalePixel(p[x], factor8);
        }
    });
}

ColorMatrix ColorMatrix::tint(double red, double green, double blue)
{
    ColorMatrix m;
    std::fill_n(m.red, 4, 0.0f);
    std::fill_n(m.green, 4, 0.0f);
    std::fill_n(m.blue, 4, 0.0f);
    m.bias[0] = float(red);
    m.bias[1] = float(green);
    m.bias[2] = float(blue);
    return m;
}

void applyColorMatrix(ImageView image, const ColorMatrix& matrix)
{
    const float* rows[4] = {matrix.red, matrix.green, matrix.blue, matrix.alpha};
    forRows(image.height, image.width, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            uint8_t* p = image.row(y);
            for (int x = 0; x < image.width; ++x, p += 4) {
                const float a = p[3] / 255.0f;
                float in[4] = {0, 0, 0, a};
                if (a > 0)
                    for (int c = 0; c < 3; ++c)
                        in[c] = std::min(p[c] / 255.0f / a, 1.0f);
                float out[4];
                for (int r = 0; r < 4; ++r) {
                    const float* row = rows[r];
                    out[r] = std::clamp(row[0] * in[0] + row[1] * in[1] + row[2] * in[2] + row[3] * in[3]
                                            + matrix.bias[r],
                                        0.0f, 1.0f);
                }
                for (int c = 0; c < 3; ++c)
                    p[c] = uint8_t(std::lround(out[c] * out[3] * 255));
                p[3] = uint8_t(std::lround(out[3] * 255));
            }
        }
    });
}

} // namespace vido
