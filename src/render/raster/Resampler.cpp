#include "render/raster/Resampler.h"

#include "base/ParallelRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// SSSE3 and SSE4.1 are part of x86-64-v2, the architecture level we build for.
#if !defined(__SSSE3__) || !defined(__SSE4_1__)
#error "The image kernels need x86-64-v2 (SSSE3, SSE4.1)"
#endif
#include <smmintrin.h>

namespace vido {

namespace {

double catmullRom(double x)
{
    x = std::abs(x);
    if (x < 1)
        return (1.5 * x - 2.5) * x * x + 1;
    if (x < 2)
        return ((-0.5 * x + 2.5) * x - 4) * x + 2;
    return 0;
}

// For every destination index: the first source index and `taps` weights that
// sum to one (less where Transparent drops outside taps).
struct WeightTable {
    int taps = 0;
    bool aligned = false; // every weight 1 or, outside a transparent edge, 0
    std::vector<int> start;
    std::vector<float> weights;
    std::vector<int16_t> fixedWeights; // times 16384
    // Horizontal pass: for each destination index and each pair of taps, the
    // pair's fixed weights repeated for the four channels (eight values).
    int pairs = 0;
    std::vector<int16_t> pairWeights;
};

WeightTable buildWeights(int sourceSize, int destinationSize, double scale, double translate, EdgeMode edges)
{
    WeightTable table;
    const double filterScale = std::min(1.0, scale);
    const double radius = 2 / filterScale;
    int fullTaps = int(std::ceil(2 * radius)) + 1;
    // Whole-pixel moves at scale 1 hit the source pixels exactly.
    const bool aligned = scale == 1 && translate == std::round(translate);
    if (aligned)
        fullTaps = 1;
    table.aligned = aligned;
    table.taps = std::min(fullTaps, sourceSize);
    table.start.resize(destinationSize);
    table.weights.assign(std::size_t(destinationSize) * table.taps, 0.0f);
    std::vector<double> raw(table.taps);
    for (int d = 0; d < destinationSize; ++d) {
        // Far outside the source every tap lands on the edge (or on nothing),
        // so the centre is held near it and indices stay small.
        const double centre
            = std::clamp((d + 0.5 - translate) / scale - 0.5, -radius - 2, sourceSize + radius + 2);
        const int first = aligned ? int(std::lround(centre)) : int(std::floor(centre - radius)) + 1;
        const int start = std::clamp(first, 0, sourceSize - table.taps);
        std::fill(raw.begin(), raw.end(), 0.0);
        double sum = 0;
        for (int i = first; i < first + fullTaps; ++i) {
            const double w = aligned ? 1.0 : catmullRom((i - centre) * filterScale);
            sum += w;
            if (edges == EdgeMode::Transparent && (i < 0 || i >= sourceSize))
                continue;
            raw[std::clamp(i, 0, sourceSize - 1) - start] += w;
        }
        table.start[d] = start;
        for (int k = 0; k < table.taps; ++k)
            table.weights[std::size_t(d) * table.taps + k] = float(raw[k] / sum);
    }
    // Fixed weights rounded along their running sum, so each set adds up to
    // exactly what the float weights do and flat areas keep their level.
    table.fixedWeights.resize(table.weights.size());
    for (int d = 0; d < destinationSize; ++d) {
        double running = 0;
        long previous = 0;
        for (int k = 0; k < table.taps; ++k) {
            const std::size_t i = std::size_t(d) * table.taps + k;
            running += std::clamp(table.weights[i], -1.99f, 1.99f);
            const long next = std::lround(running * 16384);
            table.fixedWeights[i] = int16_t(std::clamp(next - previous, -32767L, 32767L));
            previous = next;
        }
    }
    table.pairs = (table.taps + 1) / 2;
    table.pairWeights.assign(std::size_t(destinationSize) * table.pairs * 8, 0);
    for (int d = 0; d < destinationSize; ++d)
        for (int k = 0; k < table.taps; ++k)
            for (int c = 0; c < 4; ++c)
                table.pairWeights[(std::size_t(d) * table.pairs + k / 2) * 8 + c * 2 + k % 2]
                    = table.fixedWeights[std::size_t(d) * table.taps + k];
    return table;
}

// Both passes work in 16-bit fixed point: weights times 16384, the vertical
// pass's results times 32. SSE's 16-bit multiplies then take about half the
// instructions of the same sums in floats (eight lanes instead of four, and
// pmaddwd adding two taps at once), within an eighth of a level of them.

// One destination row from `taps` source rows, over the source columns the
// horizontal pass reads.
void verticalPass(ConstImageView source, const WeightTable& rows, int y, int firstColumn, int columns,
                  int16_t* __restrict out)
{
    const int count = columns * 4;
    const int taps = rows.taps;
    const int16_t* w = &rows.fixedWeights[std::size_t(y) * taps];
    const auto row = [&](int k) { return source.row(rows.start[y] + k) + firstColumn * 4; };
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        __m128i low = zero, high = zero;
        for (int k = 0; k < taps; ++k) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row(k) + i));
            const __m128i weight = _mm_set1_epi16(w[k]);
            // (bytes × 64) × (weight × 16384) / 32768, rounded: products times 32.
            low = _mm_add_epi16(low, _mm_mulhrs_epi16(_mm_slli_epi16(_mm_unpacklo_epi8(bytes, zero), 6), weight));
            high = _mm_add_epi16(high, _mm_mulhrs_epi16(_mm_slli_epi16(_mm_unpackhi_epi8(bytes, zero), 6), weight));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), high);
    }
    for (; i < count; ++i) {
        int sum = 0;
        for (int k = 0; k < taps; ++k)
            sum += (row(k)[i] * 64 * w[k] + 16384) >> 15;
        out[i] = int16_t(sum);
    }
}

template <int Taps>
void horizontalPass(const WeightTable& columns, int firstColumn, const int16_t* __restrict in, uint8_t* __restrict out,
                    int width)
{
    const int pairs = Taps > 0 ? (Taps + 1) / 2 : columns.pairs;
    // Two neighbouring pixels' channels interleaved: r0 r1 g0 g1 b0 b1 a0 a1.
    const __m128i interleave = _mm_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
    const __m128i rounding = _mm_set1_epi32(1 << 18);
    const __m128i alphaEverywhere = _mm_set1_epi8(3);
    for (int x = 0; x < width; ++x) {
        const int16_t* p = in + (columns.start[x] - firstColumn) * 4;
        const __m128i* w = reinterpret_cast<const __m128i*>(&columns.pairWeights[std::size_t(x) * pairs * 8]);
        __m128i acc = rounding;
        for (int k = 0; k < pairs; ++k) {
            const __m128i two = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k * 8)), interleave);
            acc = _mm_add_epi32(acc, _mm_madd_epi16(two, _mm_loadu_si128(w + k)));
        }
        // Times 32 × 16384 back to levels, saturated to 0…255 by the packs.
        const __m128i levels = _mm_packus_epi16(_mm_packs_epi32(_mm_srai_epi32(acc, 19), acc), acc);
        // Premultiplied colour never exceeds its alpha, even where the filter rings.
        const __m128i alpha = _mm_shuffle_epi8(levels, alphaEverywhere);
        const int pixel = _mm_cvtsi128_si32(_mm_min_epu8(levels, alpha));
        std::memcpy(out + x * 4, &pixel, 4);
    }
}

using HorizontalPass = void (*)(const WeightTable&, int, const int16_t*, uint8_t*, int);

// The tap counts of scale 1 (exact moves), of enlarging (4, 5) and of
// shrinking by up to 2.25 have their own unrolled loops.
template <class Pass, template <int> class Of> Pass passFor(int taps)
{
    switch (taps) {
    case 1: return Of<1>::pass;
    case 4: return Of<4>::pass;
    case 5: return Of<5>::pass;
    case 6: return Of<6>::pass;
    case 7: return Of<7>::pass;
    case 8: return Of<8>::pass;
    case 9: return Of<9>::pass;
    case 10: return Of<10>::pass;
    default: return Of<0>::pass;
    }
}

template <int Taps> struct Horizontal {
    static constexpr HorizontalPass pass = horizontalPass<Taps>;
};


} // namespace

void resample(ConstImageView source, ImageView destination, const ScaleTranslate& map, EdgeMode edges)
{
    if (destination.isEmpty())
        return;
    // Shrinking beyond 1/1024 (a filter a thousand pixels wide) is no image.
    constexpr double smallestScale = 1.0 / 1024;
    if (source.isEmpty() || !(map.scaleX >= smallestScale) || !(map.scaleY >= smallestScale)
        || !std::isfinite(map.scaleX) || !std::isfinite(map.scaleY) || !std::isfinite(map.translateX)
        || !std::isfinite(map.translateY)) {
        for (int y = 0; y < destination.height; ++y)
            std::fill(destination.row(y), destination.row(y) + destination.width * 4, uint8_t(0));
        return;
    }
    const WeightTable columns = buildWeights(source.width, destination.width, map.scaleX, map.translateX, edges);
    const WeightTable rows = buildWeights(source.height, destination.height, map.scaleY, map.translateY, edges);
    const int firstColumn = columns.start.front();
    const int columnCount = columns.start.back() + columns.taps - firstColumn;
    if (columns.aligned && rows.aligned) {
        // Whole-pixel placement at scale 1: a copy, transparent where a
        // Transparent edge has no source.
        // The columns that hit the source one to one form a run around the
        // middle, copied as a block; edge columns are copied one by one.
        const int width = destination.width;
        const int middle = width / 2;
        const auto inRun = [&](int x) {
            return columns.weights[x] > 0 && columns.start[x] - x == columns.start[middle] - middle;
        };
        int runStart = middle, runEnd = middle;
        if (inRun(middle)) {
            while (runStart > 0 && inRun(runStart - 1))
                --runStart;
            while (runEnd < width && inRun(runEnd))
                ++runEnd;
        }
        parallelRows(destination.height, [&](int begin, int end) {
            for (int y = begin; y < end; ++y) {
                const uint32_t* in = reinterpret_cast<const uint32_t*>(source.row(rows.start[y]));
                uint32_t* out = reinterpret_cast<uint32_t*>(destination.row(y));
                if (rows.weights[y] == 0) {
                    std::fill_n(out, width, 0u);
                    continue;
                }
                for (int x = 0; x < runStart; ++x)
                    out[x] = columns.weights[x] > 0 ? in[columns.start[x]] : 0;
                if (runEnd > runStart)
                    std::memcpy(out + runStart, in + columns.start[runStart], std::size_t(runEnd - runStart) * 4);
                for (int x = runEnd; x < width; ++x)
                    out[x] = columns.weights[x] > 0 ? in[columns.start[x]] : 0;
            }
        });
        return;
    }
    const HorizontalPass horizontal = passFor<HorizontalPass, Horizontal>(columns.taps);
    parallelRows(destination.height, [&](int begin, int end) {
        // Padded: the last pair of an odd tap count reads one pixel (weighted 0) beyond.
        std::vector<int16_t> middle(std::size_t(columnCount) * 4 + 4);
        for (int y = begin; y < end; ++y) {
            verticalPass(source, rows, y, firstColumn, columnCount, middle.data());
            horizontal(columns, firstColumn, middle.data(), destination.row(y), destination.width);
        }
    });
}

} // namespace vido
