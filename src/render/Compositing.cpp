#include "render/Compositing.h"

#include "base/ParallelRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vido {

namespace {

// x / 255 rounded, exact for 0 ≤ x ≤ 65535.
inline uint32_t div255(uint32_t x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

uint32_t opacity16(double opacity)
{
    return uint32_t(std::lround(std::clamp(opacity, 0.0, 1.0) * 65536));
}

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

void compositeOver(ConstImageView source, ImageView destination, double opacity)
{
    const int width = std::min(source.width, destination.width);
    const int height = std::min(source.height, destination.height);
    const uint32_t o = opacity16(opacity);
    if (o == 0)
        return;
    forRows(height, width, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const uint8_t* __restrict s = source.row(y);
            uint8_t* __restrict d = destination.row(y);
            if (o == 65536) {
                for (int x = 0; x < width; ++x) {
                    const uint32_t inverse = 255 - s[x * 4 + 3];
                    for (int c = 0; c < 4; ++c)
                        d[x * 4 + c] = uint8_t(s[x * 4 + c] + div255(d[x * 4 + c] * inverse));
                }
            } else {
                for (int x = 0; x < width; ++x) {
                    uint32_t faded[4];
                    for (int c = 0; c < 4; ++c)
                        faded[c] = (s[x * 4 + c] * o + 32768) >> 16;
                    const uint32_t inverse = 255 - faded[3];
                    for (int c = 0; c < 4; ++c)
                        d[x * 4 + c] = uint8_t(faded[c] + div255(d[x * 4 + c] * inverse));
                }
            }
        }
    });
}

void blendWithMask(ConstImageView source, ConstImageView mask, ImageView destination)
{
    const int width = std::min({source.width, mask.width, destination.width});
    const int height = std::min({source.height, mask.height, destination.height});
    forRows(height, width, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const uint8_t* __restrict s = source.row(y);
            const uint8_t* __restrict m = mask.row(y);
            uint8_t* __restrict d = destination.row(y);
            for (int x = 0; x < width; ++x) {
                const uint32_t weight = m[x * 4 + 3];
                for (int c = 0; c < 4; ++c)
                    d[x * 4 + c] = uint8_t(div255(s[x * 4 + c] * weight + d[x * 4 + c] * (255 - weight)));
            }
        }
    });
}

void scaleAlpha(ImageView image, double factor)
{
    const uint32_t o = opacity16(factor);
    if (o == 65536)
        return;
    forRows(image.height, image.width, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            uint8_t* __restrict p = image.row(y);
            for (int i = 0; i < image.width * 4; ++i)
                p[i] = uint8_t((p[i] * o + 32768) >> 16);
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
