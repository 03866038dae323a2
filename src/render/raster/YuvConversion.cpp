#include "render/raster/YuvConversion.h"

#include "base/ParallelRows.h"

#include <algorithm>
#include <cstring>
#include <vector>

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

struct LumaCoefficients {
    int32_t red, green, blue, base;
};

void lumaRow(const uint8_t* __restrict in, uint8_t* __restrict luma, int width, LumaCoefficients k)
{
    for (int x = 0; x < width; ++x)
        luma[x] = uint8_t((k.base + k.red * in[x * 4] + k.green * in[x * 4 + 1] + k.blue * in[x * 4 + 2]) >> fraction);
}

// Adds each pair of pixels' colour to its chroma block's sums.
void addToBlocks(const uint8_t* __restrict in, int32_t* __restrict r, int32_t* __restrict g, int32_t* __restrict b,
                 int width)
{
    const int pairs = width / 2;
    for (int i = 0; i < pairs; ++i) {
        r[i] += in[i * 8] + in[i * 8 + 4];
        g[i] += in[i * 8 + 1] + in[i * 8 + 5];
        b[i] += in[i * 8 + 2] + in[i * 8 + 6];
    }
    if (width % 2) {
        r[pairs] += in[pairs * 8];
        g[pairs] += in[pairs * 8 + 1];
        b[pairs] += in[pairs * 8 + 2];
    }
}

} // namespace

void rgbaToYuv420(ConstImageView source, const Yuv420View& destination, YuvRange range)
{
    const int width = std::min(source.width, destination.width);
    const int height = std::min(source.height, destination.height);
    const Scales s = scales(range);
    const double lumaPerCode = s.luma / 255;
    const int32_t yr = fixed(kr * lumaPerCode), yg = fixed(kg * lumaPerCode), yb = fixed(kb * lumaPerCode);
    // Colour differences of the block's summed pixels (1, 2 or 4 of them).
    const double chromaPerCode = s.chroma / 255;
    const double cbScale = chromaPerCode / (2 * (1 - kb));
    const double crScale = chromaPerCode / (2 * (1 - kr));
    const int32_t ur = fixed(-kr * cbScale), ug = fixed(-kg * cbScale), ub = fixed((1 - kb) * cbScale);
    const int32_t vr = fixed((1 - kr) * crScale), vg = fixed(-kg * crScale), vb = fixed(-kb * crScale);
    const int32_t lumaBase = (s.lumaOffset << fraction) + (1 << (fraction - 1));
    const int chromaWidth = (width + 1) / 2;
    const LumaCoefficients lumaCoefficients{yr, yg, yb, lumaBase};
    parallelRows((height + 1) / 2, [&](int begin, int end) {
        const int w = width, cw = chromaWidth; // loop bounds in locals, as above
        std::vector<int32_t> sumR(cw), sumG(cw), sumB(cw);
        for (int pair = begin; pair < end; ++pair) {
            std::fill(sumR.begin(), sumR.end(), 0);
            std::fill(sumG.begin(), sumG.end(), 0);
            std::fill(sumB.begin(), sumB.end(), 0);
            const int rows = std::min(2, height - pair * 2);
            for (int y = pair * 2; y < pair * 2 + rows; ++y) {
                const uint8_t* in = source.row(y);
                lumaRow(in, destination.y + y * destination.yStride, w, lumaCoefficients);
                addToBlocks(in, sumR.data(), sumG.data(), sumB.data(), w);
            }
            uint8_t* cb = destination.cb + pair * destination.cbStride;
            uint8_t* cr = destination.cr + pair * destination.crStride;
            for (int x = 0; x < cw; ++x) {
                const int count = rows * std::min(2, width - x * 2);
                // Rounded division of the sum by the pixel count, around 128.
                const int64_t u = int64_t(ur) * sumR[x] + int64_t(ug) * sumG[x] + int64_t(ub) * sumB[x];
                const int64_t v = int64_t(vr) * sumR[x] + int64_t(vg) * sumG[x] + int64_t(vb) * sumB[x];
                const int64_t unit = int64_t(count) << fraction;
                if (count == 4) { // whole blocks: the division is a shift
                    cb[x] = clampByte(128 + ((u + (unit >> 1)) >> (fraction + 2)));
                    cr[x] = clampByte(128 + ((v + (unit >> 1)) >> (fraction + 2)));
                } else {
                    cb[x] = clampByte(128 + roundedDivision(u, unit));
                    cr[x] = clampByte(128 + roundedDivision(v, unit));
                }
            }
        }
    });
}

} // namespace vido
