#include "render/YuvConversion.h"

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
        std::vector<int32_t> chromaR(width), chromaG(width), chromaB(width);
        for (int pair = begin; pair < end; ++pair) {
            const uint8_t* cb = source.cb + pair * source.cbStride;
            const uint8_t* cr = source.cr + pair * source.crStride;
            // The colour-difference terms are shared by both rows of the pair.
            for (int x = 0; x < width; ++x) {
                const int32_t u = cb[x / 2] - 128;
                const int32_t v = cr[x / 2] - 128;
                chromaR[x] = crToR * v + rounding;
                chromaG[x] = rounding - cbToG * u - crToG * v;
                chromaB[x] = cbToB * u + rounding;
            }
            for (int y = pair * 2; y < std::min(pair * 2 + 2, height); ++y) {
                const uint8_t* __restrict luma = source.y + y * source.yStride;
                uint32_t* __restrict out = reinterpret_cast<uint32_t*>(destination.row(y));
                const int32_t* __restrict r = chromaR.data();
                const int32_t* __restrict g = chromaG.data();
                const int32_t* __restrict b = chromaB.data();
                for (int x = 0; x < width; ++x) {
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
    parallelRows((height + 1) / 2, [&](int begin, int end) {
        std::vector<int32_t> sumR(chromaWidth), sumG(chromaWidth), sumB(chromaWidth);
        for (int pair = begin; pair < end; ++pair) {
            std::fill(sumR.begin(), sumR.end(), 0);
            std::fill(sumG.begin(), sumG.end(), 0);
            std::fill(sumB.begin(), sumB.end(), 0);
            const int rows = std::min(2, height - pair * 2);
            for (int y = pair * 2; y < pair * 2 + rows; ++y) {
                const uint8_t* __restrict in = source.row(y);
                uint8_t* __restrict luma = destination.y + y * destination.yStride;
                for (int x = 0; x < width; ++x) {
                    const int32_t r = in[x * 4], g = in[x * 4 + 1], b = in[x * 4 + 2];
                    luma[x] = uint8_t((lumaBase + yr * r + yg * g + yb * b) >> fraction);
                }
                for (int x = 0; x < width; ++x) {
                    sumR[x / 2] += in[x * 4];
                    sumG[x / 2] += in[x * 4 + 1];
                    sumB[x / 2] += in[x * 4 + 2];
                }
            }
            uint8_t* cb = destination.cb + pair * destination.cbStride;
            uint8_t* cr = destination.cr + pair * destination.crStride;
            for (int x = 0; x < chromaWidth; ++x) {
                const int count = rows * std::min(2, width - x * 2);
                // Rounded division of the sum by the pixel count, around 128.
                const int64_t u = int64_t(ur) * sumR[x] + int64_t(ug) * sumG[x] + int64_t(ub) * sumB[x];
                const int64_t v = int64_t(vr) * sumR[x] + int64_t(vg) * sumG[x] + int64_t(vb) * sumB[x];
                const int64_t unit = int64_t(count) << fraction;
                cb[x] = clampByte(128 + roundedDivision(u, unit));
                cr[x] = clampByte(128 + roundedDivision(v, unit));
            }
        }
    });
}

} // namespace vido
