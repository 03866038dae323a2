#include "render/raster/Resampler.h"

#include "base/ParallelRows.h"
#include "render/raster/WideVectors.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// SSSE3 and SSE4.1 are part of x86-64-v2, the architecture level we build for.
#if !defined(__SSSE3__) || !defined(__SSE4_1__)
#error "The image kernels need x86-64-v2 (SSSE3, SSE4.1)"
#endif
#include <immintrin.h>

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
    const double filterScale = std::min(1.0, std::abs(scale));
    const double radius = 2 / filterScale;
    // The filter is 0 from `radius` on: the taps strictly within it, at most
    // ceil(2 × radius) of them from the first one past centre − radius.
    int fullTaps = int(std::ceil(2 * radius));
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

// The vertical pass 32 values a step over `taps` rows from `first` on:
// returns the first value not done.
VIDO_AVX2 int verticalPassWide(const uint8_t* first, std::ptrdiff_t stride, const int16_t* w, int taps, int count,
                               int16_t* __restrict out)
{
    int i = 0;
    for (; i + 32 <= count; i += 32) {
        __m256i low = _mm256_setzero_si256(), high = _mm256_setzero_si256();
        for (int k = 0; k < taps; ++k) {
            const __m256i weight = _mm256_set1_epi16(w[k]);
            const __m128i* bytes = reinterpret_cast<const __m128i*>(first + k * stride + i);
            const __m256i lowValues = _mm256_slli_epi16(_mm256_cvtepu8_epi16(_mm_loadu_si128(bytes)), 6);
            const __m256i highValues = _mm256_slli_epi16(_mm256_cvtepu8_epi16(_mm_loadu_si128(bytes + 1)), 6);
            low = _mm256_add_epi16(low, _mm256_mulhrs_epi16(lowValues, weight));
            high = _mm256_add_epi16(high, _mm256_mulhrs_epi16(highValues, weight));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), low);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 16), high);
    }
    return i;
}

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
    int i = wideVectors() ? verticalPassWide(row(0), source.stride, w, taps, count, out) : 0;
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

// Two destination pixels a step, one in each 128-bit half: returns the first
// pixel not done.
template <int Taps>
VIDO_AVX2 int horizontalPassWide(const WeightTable& columns, int firstColumn, const int16_t* __restrict in,
                                 uint8_t* __restrict out, int width)
{
    const int pairs = Taps > 0 ? (Taps + 1) / 2 : columns.pairs;
    const __m256i interleave = _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15, 0, 1, 8, 9, 2,
                                                3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
    const __m256i rounding = _mm256_set1_epi32(1 << 18);
    const __m256i alphaEverywhere = _mm256_set1_epi8(3);
    const __m256i bothPixels = _mm256_setr_epi32(0, 4, 0, 0, 0, 0, 0, 0);
    int x = 0;
    for (; x + 2 <= width; x += 2) {
        const int16_t* p0 = in + (columns.start[x] - firstColumn) * 4;
        const int16_t* p1 = in + (columns.start[x + 1] - firstColumn) * 4;
        const int16_t* w0 = &columns.pairWeights[std::size_t(x) * pairs * 8];
        const int16_t* w1 = w0 + pairs * 8;
        __m256i acc = rounding;
        for (int k = 0; k < pairs; ++k) {
            const __m256i two = _mm256_shuffle_epi8(
                _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(p1 + k * 8),
                                    reinterpret_cast<const __m128i*>(p0 + k * 8)),
                interleave);
            const __m256i weights = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(w1 + k * 8),
                                                        reinterpret_cast<const __m128i*>(w0 + k * 8));
            acc = _mm256_add_epi32(acc, _mm256_madd_epi16(two, weights));
        }
        const __m256i levels = _mm256_packus_epi16(_mm256_packs_epi32(_mm256_srai_epi32(acc, 19), acc), acc);
        const __m256i clamped = _mm256_min_epu8(levels, _mm256_shuffle_epi8(levels, alphaEverywhere));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x * 4),
                         _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(clamped, bothPixels)));
    }
    return x;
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
    const int wideEnd = wideVectors() ? horizontalPassWide<Taps>(columns, firstColumn, in, out, width) : 0;
    for (int x = wideEnd; x < width; ++x) {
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

// The tap counts of scale 1 (exact moves), of enlarging (4) and of
// shrinking by up to 2.5 have their own unrolled loops.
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

struct Resampling::Tables {
    WeightTable columns;
    WeightTable rows;
    HorizontalPass horizontal = nullptr;
    int firstColumn = 0;
    int columnCount = 0;
    // Whole-pixel placement at scale 1: the columns that hit the source one
    // to one form a run around the middle, copied as a block; edge columns
    // are copied one by one.
    int runStart = 0;
    int runEnd = 0;
};

Resampling::Resampling(QSize source, QSize destination, const ScaleTranslate& map, EdgeMode edges)
{
    // Shrinking beyond 1/1024 (a filter a thousand pixels wide) is no image.
    constexpr double smallestScale = 1.0 / 1024;
    if (source.isEmpty() || destination.isEmpty() || !(std::abs(map.scaleX) >= smallestScale)
        || !(map.scaleY >= smallestScale) || !std::isfinite(map.scaleX) || !std::isfinite(map.scaleY)
        || !std::isfinite(map.translateX) || !std::isfinite(map.translateY))
        return;
    auto t = std::make_shared<Tables>();
    t->columns = buildWeights(source.width(), destination.width(), map.scaleX, map.translateX, edges);
    t->rows = buildWeights(source.height(), destination.height(), map.scaleY, map.translateY, edges);
    // A mirrored map reads its columns from right to left.
    const auto [first, last] = std::minmax_element(t->columns.start.begin(), t->columns.start.end());
    t->firstColumn = *first;
    t->columnCount = *last + t->columns.taps - *first;
    t->horizontal = passFor<HorizontalPass, Horizontal>(t->columns.taps);
    if (t->columns.aligned && t->rows.aligned) {
        const WeightTable& columns = t->columns;
        const int middle = destination.width() / 2;
        const auto inRun = [&](int x) {
            return columns.weights[x] > 0 && columns.start[x] - x == columns.start[middle] - middle;
        };
        t->runStart = t->runEnd = middle;
        if (inRun(middle)) {
            while (t->runStart > 0 && inRun(t->runStart - 1))
                --t->runStart;
            while (t->runEnd < destination.width() && inRun(t->runEnd))
                ++t->runEnd;
        }
    }
    tables_ = std::move(t);
}

void Resampling::rows(ConstImageView source, int first, ImageView band) const
{
    if (!tables_) {
        for (int y = 0; y < band.height; ++y)
            std::fill(band.row(y), band.row(y) + band.width * 4, uint8_t(0));
        return;
    }
    const Tables& t = *tables_;
    const int width = band.width;
    if (t.columns.aligned && t.rows.aligned) {
        // A copy, transparent where a Transparent edge has no source.
        for (int i = 0; i < band.height; ++i) {
            const int y = first + i;
            const uint32_t* in = reinterpret_cast<const uint32_t*>(source.row(t.rows.start[y]));
            uint32_t* out = reinterpret_cast<uint32_t*>(band.row(i));
            if (t.rows.weights[y] == 0) {
                std::fill_n(out, width, 0u);
                continue;
            }
            for (int x = 0; x < t.runStart; ++x)
                out[x] = t.columns.weights[x] > 0 ? in[t.columns.start[x]] : 0;
            if (t.runEnd > t.runStart)
                std::memcpy(out + t.runStart, in + t.columns.start[t.runStart], std::size_t(t.runEnd - t.runStart) * 4);
            for (int x = t.runEnd; x < width; ++x)
                out[x] = t.columns.weights[x] > 0 ? in[t.columns.start[x]] : 0;
        }
        return;
    }
    // Padded: the last pair of an odd tap count reads one pixel (weighted 0) beyond.
    thread_local std::vector<int16_t> middle;
    middle.resize(std::size_t(t.columnCount) * 4 + 4);
    for (int i = 0; i < band.height; ++i) {
        verticalPass(source, t.rows, first + i, t.firstColumn, t.columnCount, middle.data());
        t.horizontal(t.columns, t.firstColumn, middle.data(), band.row(i), width);
    }
}

void halve(ConstImageView source, ImageView destination)
{
    const int width = std::min(destination.width, source.width / 2);
    const int height = std::min(destination.height, source.height / 2);
    const __m128i two = _mm_set1_epi16(2);
    const __m128i zero = _mm_setzero_si128();
    parallelRows(height, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const uint8_t* top = source.row(2 * y);
            const uint8_t* bottom = source.row(2 * y + 1);
            uint8_t* out = destination.row(y);
            int x = 0;
            // Two destination pixels from four source pixels of both rows.
            for (; x + 2 <= width; x += 2) {
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + 8 * x));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + 8 * x));
                const __m128i left = _mm_add_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
                const __m128i right = _mm_add_epi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
                const __m128i sums = _mm_add_epi16(_mm_unpacklo_epi64(left, right), _mm_unpackhi_epi64(left, right));
                const __m128i means = _mm_srli_epi16(_mm_add_epi16(sums, two), 2);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 4 * x), _mm_packus_epi16(means, means));
            }
            for (; x < width; ++x)
                for (int c = 0; c < 4; ++c)
                    out[4 * x + c] = uint8_t((top[8 * x + c] + top[8 * x + 4 + c] + bottom[8 * x + c]
                                              + bottom[8 * x + 4 + c] + 2) >> 2);
        }
    });
}

void resample(ConstImageView source, ImageView destination, const ScaleTranslate& map, EdgeMode edges)
{
    if (destination.isEmpty())
        return;
    const Resampling resampling(QSize(source.width, source.height), QSize(destination.width, destination.height), map,
                                edges);
    parallelRows(destination.height, [&](int begin, int end) {
        resampling.rows(source, begin, destination.sub(QRect(0, begin, destination.width, end - begin)));
    });
}

} // namespace vido
