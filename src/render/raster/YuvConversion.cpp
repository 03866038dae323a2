#include "render/raster/YuvConversion.h"

#include "base/ParallelRows.h"
#include "render/raster/WideVectors.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

// SSSE3 and SSE4.1 are part of x86-64-v2, the architecture level we build for.
#if !defined(__SSSE3__) || !defined(__SSE4_1__)
#error "The image kernels need x86-64-v2 (SSSE3, SSE4.1)"
#endif
#include <immintrin.h>

namespace vido {

namespace {

// BT.709: Kr 0.2126, Kb 0.0722.
constexpr double kr = 0.2126;
constexpr double kb = 0.0722;
constexpr double kg = 1 - kr - kb;

constexpr int fraction = 16;
constexpr int32_t fixed(double v)
{
    return int32_t(v * (1 << fraction) + (v < 0 ? -0.5 : 0.5));
}

struct Scales {
    double luma;   // code values per unit of luma
    double chroma; // code values per unit of colour difference
    int lumaOffset;
};

Scales scales(YuvRange range)
{
    return range == YuvRange::Video ? Scales{219, 224, 16} : Scales{255, 255, 0};
}

uint8_t clampByte(int64_t v)
{
    return uint8_t(std::clamp<int64_t>(v, 0, 255));
}

// n / d rounded half up, for d > 0 and n of either sign.
int64_t roundedDivision(int64_t n, int64_t d)
{
    const int64_t twice = 2 * n + d;
    const int64_t q = twice / (2 * d);
    return (twice % (2 * d) != 0 && twice < 0) ? q - 1 : q;
}

} // namespace

void yuv420ToRgba(const Yuv420View& source, ImageView destination, YuvRange range)
{
    const int width = std::min(source.width, destination.width);
    const int height = std::min(source.height, destination.height);
    const Scales s = scales(range);
    const int32_t yScale = fixed(255.0 / s.luma);
    const int32_t crToR = fixed(255.0 / s.chroma * 2 * (1 - kr));
    const int32_t cbToG = fixed(255.0 / s.chroma * 2 * kb * (1 - kb) / kg);
    const int32_t crToG = fixed(255.0 / s.chroma * 2 * kr * (1 - kr) / kg);
    const int32_t cbToB = fixed(255.0 / s.chroma * 2 * (1 - kb));
    const int32_t rounding = 1 << (fraction - 1);
    const int lumaOffset = s.lumaOffset;
    parallelRows((height + 1) / 2, [&](int begin, int end) {
        // Loop bounds in locals: read through the closure, a bound might
        // change with every byte stored, which stops the vectoriser.
        const int w = width, cw = (width + 1) / 2;
        std::vector<int32_t> chromaR(2 * cw), chromaG(2 * cw), chromaB(2 * cw);
        for (int pair = begin; pair < end; ++pair) {
            const uint8_t* cb = source.cb + pair * source.cbStride;
            const uint8_t* cr = source.cr + pair * source.crStride;
            // The colour-difference terms are shared by the 2 × 2 block.
            for (int i = 0; i < cw; ++i) {
                const int32_t u = cb[i] - 128;
                const int32_t v = cr[i] - 128;
                chromaR[2 * i] = chromaR[2 * i + 1] = crToR * v + rounding;
                chromaG[2 * i] = chromaG[2 * i + 1] = rounding - cbToG * u - crToG * v;
                chromaB[2 * i] = chromaB[2 * i + 1] = cbToB * u + rounding;
            }
            for (int y = pair * 2; y < std::min(pair * 2 + 2, height); ++y) {
                const uint8_t* __restrict luma = source.y + y * source.yStride;
                uint32_t* __restrict out = reinterpret_cast<uint32_t*>(destination.row(y));
                const int32_t* __restrict r = chromaR.data();
                const int32_t* __restrict g = chromaG.data();
                const int32_t* __restrict b = chromaB.data();
                for (int x = 0; x < w; ++x) {
                    const int32_t l = yScale * (luma[x] - lumaOffset);
                    const uint32_t red = uint32_t(std::clamp((l + r[x]) >> fraction, 0, 255));
                    const uint32_t green = uint32_t(std::clamp((l + g[x]) >> fraction, 0, 255));
                    const uint32_t blue = uint32_t(std::clamp((l + b[x]) >> fraction, 0, 255));
                    out[x] = red | green << 8 | blue << 16 | 0xff000000u; // bytes R, G, B, A
                }
            }
        }
    });
}

namespace {

// The encoder side works in 15-bit fractions: every coefficient then fits
// the 16-bit lanes of one multiply-add instruction.
constexpr int encodeFraction = 15;
constexpr int16_t encodeFixed(double v)
{
    return int16_t(v * (1 << encodeFraction) + (v < 0 ? -0.5 : 0.5));
}

struct EncodeCoefficients {
    int16_t yr, yg, yb, ur, ug, ub, vr, vg, vb;
    int32_t lumaBase; // offset and rounding
};

EncodeCoefficients encodeCoefficients(YuvRange range)
{
    const Scales s = scales(range);
    const double lumaPerCode = s.luma / 255;
    // Colour differences of a block's summed pixels (1, 2 or 4 of them).
    const double chromaPerCode = s.chroma / 255;
    const double cbScale = chromaPerCode / (2 * (1 - kb));
    const double crScale = chromaPerCode / (2 * (1 - kr));
    return {encodeFixed(kr * lumaPerCode),
            encodeFixed(kg * lumaPerCode),
            encodeFixed(kb * lumaPerCode),
            encodeFixed(-kr * cbScale),
            encodeFixed(-kg * cbScale),
            encodeFixed((1 - kb) * cbScale),
            encodeFixed((1 - kr) * crScale),
            encodeFixed(-kg * crScale),
            encodeFixed(-kb * crScale),
            (s.lumaOffset << encodeFraction) + (1 << (encodeFraction - 1))};
}

uint8_t encodeLuma(const uint8_t* p, const EncodeCoefficients& k)
{
    return clampByte((k.lumaBase + k.yr * p[0] + k.yg * p[1] + k.yb * p[2]) >> encodeFraction);
}

// Pixels [from, width) of one or two rows (`second` may be null), with the
// same arithmetic as the vector loop.
void encodeTail(const uint8_t* first, const uint8_t* second, uint8_t* lumaFirst, uint8_t* lumaSecond, uint8_t* cb,
                uint8_t* cr, int from, int width, const EncodeCoefficients& k)
{
    for (int x = from; x < width; x += 2) {
        int32_t r = 0, g = 0, b = 0, count = 0;
        for (int column = x; column < std::min(x + 2, width); ++column) {
            for (const uint8_t* row : {first, second}) {
                if (!row)
                    continue;
                const uint8_t* p = row + column * 4;
                (row == first ? lumaFirst : lumaSecond)[column] = encodeLuma(p, k);
                r += p[0];
                g += p[1];
                b += p[2];
                ++count;
            }
        }
        const int64_t unit = int64_t(count) << encodeFraction;
        cb[x / 2] = clampByte(128 + roundedDivision(int64_t(k.ur) * r + k.ug * g + k.ub * b, unit));
        cr[x / 2] = clampByte(128 + roundedDivision(int64_t(k.vr) * r + k.vg * g + k.vb * b, unit));
    }
}

// Luma of four pixels (16 bytes) as 32-bit lanes, before the shift.
inline __m128i lumaSums(__m128i pixels, __m128i weights)
{
    const __m128i low = _mm_madd_epi16(_mm_cvtepu8_epi16(pixels), weights);
    const __m128i high = _mm_madd_epi16(_mm_unpackhi_epi8(pixels, _mm_setzero_si128()), weights);
    return _mm_hadd_epi32(low, high);
}

// The channel sums of the two 2 × 2 blocks under four pixels of two rows,
// as R, G, B, A of the first block then of the second (16-bit lanes).
inline __m128i blockSums(__m128i top, __m128i bottom)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i left = _mm_add_epi16(_mm_cvtepu8_epi16(top), _mm_cvtepu8_epi16(bottom));
    const __m128i right = _mm_add_epi16(_mm_unpackhi_epi8(top, zero), _mm_unpackhi_epi8(bottom, zero));
    return _mm_unpacklo_epi64(_mm_add_epi16(left, _mm_srli_si128(left, 8)),
                              _mm_add_epi16(right, _mm_srli_si128(right, 8)));
}

// Luma of eight pixels in order, before the shift.
VIDO_AVX2 inline __m256i lumaSums8(__m256i pixels, __m256i weights)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low = _mm256_madd_epi16(_mm256_unpacklo_epi8(pixels, zero), weights);
    const __m256i high = _mm256_madd_epi16(_mm256_unpackhi_epi8(pixels, zero), weights);
    return _mm256_hadd_epi32(low, high);
}

// Channel sums of the four 2 × 2 blocks under eight pixels of two rows: the
// first half holds blocks 0 and 1, the second blocks 2 and 3.
VIDO_AVX2 inline __m256i blockSums8(__m256i top, __m256i bottom)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i left = _mm256_add_epi16(_mm256_unpacklo_epi8(top, zero), _mm256_unpacklo_epi8(bottom, zero));
    const __m256i right = _mm256_add_epi16(_mm256_unpackhi_epi8(top, zero), _mm256_unpackhi_epi8(bottom, zero));
    return _mm256_unpacklo_epi64(_mm256_add_epi16(left, _mm256_srli_si256(left, 8)),
                                 _mm256_add_epi16(right, _mm256_srli_si256(right, 8)));
}

// One chroma plane's levels of the eight blocks under sixteen pixels, in order.
VIDO_AVX2 inline __m256i chroma8(__m256i sums0, __m256i sums1, __m256i weights)
{
    const __m256i u = _mm256_hadd_epi32(_mm256_madd_epi16(sums0, weights), _mm256_madd_epi16(sums1, weights));
    const __m256i levels = _mm256_add_epi32(
        _mm256_srai_epi32(_mm256_add_epi32(u, _mm256_set1_epi32(1 << (encodeFraction + 1))), encodeFraction + 2),
        _mm256_set1_epi32(128));
    // The halves hold blocks 0, 1, 4, 5 and 2, 3, 6, 7.
    return _mm256_permutevar8x32_epi32(levels, _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7));
}

// The luma of sixteen pixels of one row.
VIDO_AVX2 inline void storeLuma16(__m256i p0, __m256i p1, uint8_t* out, __m256i weights, __m256i base)
{
    const __m256i y0 = _mm256_srai_epi32(_mm256_add_epi32(lumaSums8(p0, weights), base), encodeFraction);
    const __m256i y1 = _mm256_srai_epi32(_mm256_add_epi32(lumaSums8(p1, weights), base), encodeFraction);
    // The halves hold pixels 0–3 and 8–11, then 4–7 and 12–15.
    const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(y0, y1), _mm256_setzero_si256());
    const __m256i ordered = _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(ordered));
}

VIDO_AVX2 inline __m256i repeated(int16_t r, int16_t g, int16_t b)
{
    return _mm256_setr_epi16(r, g, b, 0, r, g, b, 0, r, g, b, 0, r, g, b, 0);
}

// Sixteen pixels of two rows a step, the 128-bit loop's arithmetic. Returns
// the first pixel not done.
VIDO_AVX2 int encodeRowPairWide(const uint8_t* first, const uint8_t* second, uint8_t* lumaFirst,
                                uint8_t* lumaSecond, uint8_t* cb, uint8_t* cr, int width, const EncodeCoefficients& k)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lumaWeights = repeated(k.yr, k.yg, k.yb);
    const __m256i cbWeights = repeated(k.ur, k.ug, k.ub);
    const __m256i crWeights = repeated(k.vr, k.vg, k.vb);
    const __m256i lumaBase = _mm256_set1_epi32(k.lumaBase);
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m256i a0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + x * 4));
        const __m256i a1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + x * 4 + 32));
        const __m256i b0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(second + x * 4));
        const __m256i b1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(second + x * 4 + 32));
        storeLuma16(a0, a1, lumaFirst + x, lumaWeights, lumaBase);
        storeLuma16(b0, b1, lumaSecond + x, lumaWeights, lumaBase);
        const __m256i sums0 = blockSums8(a0, b0);
        const __m256i sums1 = blockSums8(a1, b1);
        // The halves hold blue then red of blocks 0–3, then of blocks 4–7.
        const __m256i bytes = _mm256_packus_epi16(
            _mm256_packs_epi32(chroma8(sums0, sums1, cbWeights), chroma8(sums0, sums1, crWeights)), zero);
        const uint64_t low = uint64_t(_mm256_extract_epi64(bytes, 0));
        const uint64_t high = uint64_t(_mm256_extract_epi64(bytes, 2));
        const uint64_t blue = (low & 0xffffffffu) | high << 32;
        const uint64_t red = low >> 32 | (high >> 32) << 32;
        std::memcpy(cb + x / 2, &blue, 8);
        std::memcpy(cr + x / 2, &red, 8);
    }
    return x;
}

// Two whole rows: sixteen or eight pixels a step, then the rest one block at
// a time.
void encodeRowPair(const uint8_t* first, const uint8_t* second, uint8_t* lumaFirst, uint8_t* lumaSecond,
                   uint8_t* cb, uint8_t* cr, int width, const EncodeCoefficients& k)
{
    const __m128i lumaWeights = _mm_setr_epi16(k.yr, k.yg, k.yb, 0, k.yr, k.yg, k.yb, 0);
    const __m128i cbWeights = _mm_setr_epi16(k.ur, k.ug, k.ub, 0, k.ur, k.ug, k.ub, 0);
    const __m128i crWeights = _mm_setr_epi16(k.vr, k.vg, k.vb, 0, k.vr, k.vg, k.vb, 0);
    const __m128i lumaBase = _mm_set1_epi32(k.lumaBase);
    // Four pixels per block sum, rounded: (sum + 2^(f+1)) >> (f+2), around 128.
    const __m128i chromaRounding = _mm_set1_epi32(1 << (encodeFraction + 1));
    const __m128i chromaCentre = _mm_set1_epi32(128);
    int x = wideVectors() ? encodeRowPairWide(first, second, lumaFirst, lumaSecond, cb, cr, width, k) : 0;
    for (; x + 8 <= width; x += 8) {
        const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + x * 4));
        const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + x * 4 + 16));
        const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(second + x * 4));
        const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(second + x * 4 + 16));
        for (auto [p0, p1, out] : {std::tuple{a0, a1, lumaFirst}, std::tuple{b0, b1, lumaSecond}}) {
            const __m128i y0 = _mm_srai_epi32(_mm_add_epi32(lumaSums(p0, lumaWeights), lumaBase), encodeFraction);
            const __m128i y1 = _mm_srai_epi32(_mm_add_epi32(lumaSums(p1, lumaWeights), lumaBase), encodeFraction);
            const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(y0, y1), _mm_setzero_si128());
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), bytes);
        }
        const __m128i sums0 = blockSums(a0, b0);
        const __m128i sums1 = blockSums(a1, b1);
        const auto chroma = [&](__m128i weights) {
            const __m128i u = _mm_hadd_epi32(_mm_madd_epi16(sums0, weights), _mm_madd_epi16(sums1, weights));
            return _mm_add_epi32(_mm_srai_epi32(_mm_add_epi32(u, chromaRounding), encodeFraction + 2),
                                 chromaCentre);
        };
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(chroma(cbWeights), chroma(crWeights)),
                                               _mm_setzero_si128());
        const uint64_t both = uint64_t(_mm_cvtsi128_si64(bytes));
        const uint32_t blue = uint32_t(both), red = uint32_t(both >> 32);
        std::memcpy(cb + x / 2, &blue, 4);
        std::memcpy(cr + x / 2, &red, 4);
    }
    encodeTail(first, second, lumaFirst, lumaSecond, cb, cr, x, width, k);
}

} // namespace

void rgbaToYuv420(ConstImageView source, const Yuv420View& destination, YuvRange range)
{
    const int width = std::min(source.width, destination.width);
    const int height = std::min(source.height, destination.height);
    const EncodeCoefficients k = encodeCoefficients(range);
    parallelRows((height + 1) / 2, [&](int begin, int end) {
        for (int pair = begin; pair < end; ++pair) {
            const int y = pair * 2;
            uint8_t* cb = destination.cb + pair * destination.cbStride;
            uint8_t* cr = destination.cr + pair * destination.crStride;
            uint8_t* luma = destination.y + y * destination.yStride;
            if (y + 1 < height)
                encodeRowPair(source.row(y), source.row(y + 1), luma, luma + destination.yStride, cb, cr, width, k);
            else // the last row of an odd height
                encodeTail(source.row(y), nullptr, luma, nullptr, cb, cr, 0, width, k);
        }
    });
}

} // namespace vido
