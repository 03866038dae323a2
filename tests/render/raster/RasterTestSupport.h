#pragma once

#include "base/Image.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace vido::test {

// A red picture of that size as a PNG file's bytes.
inline QByteArray redPng(int width, int height)
{
    QImage image(width, height, QImage::Format_RGBA8888);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Valid premultiplied pixels: colour never above alpha; some fully opaque,
// some fully transparent.
inline Image randomImage(int width, int height, unsigned seed, bool opaque = false)
{
    std::mt19937 random(seed);
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int a = opaque ? 255 : int(random() % 300);
            a = std::min(a, 255);
            if (!opaque && random() % 7 == 0)
                a = 0;
            const auto channel = [&] { return uint8_t(a == 0 ? 0 : random() % (a + 1)); };
            image.pixel(x, y) = {channel(), channel(), channel(), uint8_t(a)};
        }
    return image;
}

// Reference results are computed in double, one value per channel.
struct Reference {
    int width = 0;
    int height = 0;
    std::vector<double> values;
    Reference(int w, int h) : width(w), height(h), values(std::size_t(w) * h * 4) { }
    double& at(int x, int y, int c) { return values[(std::size_t(y) * width + x) * 4 + c]; }
    double at(int x, int y, int c) const { return values[(std::size_t(y) * width + x) * 4 + c]; }
};

inline uint8_t channel(const Rgba8& p, int c)
{
    return c == 0 ? p.r : c == 1 ? p.g : c == 2 ? p.b : p.a;
}

// Every channel within `tolerance` of the rounded reference.
inline ::testing::AssertionResult matches(ConstImageView image, const Reference& reference, int tolerance = 1)
{
    if (image.width != reference.width || image.height != reference.height)
        return ::testing::AssertionFailure() << "size " << image.width << "x" << image.height << " instead of "
                                             << reference.width << "x" << reference.height;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            for (int c = 0; c < 4; ++c) {
                const double expected = std::clamp(reference.at(x, y, c), 0.0, 255.0);
                const int actual = channel(image.pixel(x, y), c);
                if (std::abs(actual - expected) > tolerance + 0.5)
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") channel " << c << ": " << actual << ", expected "
                           << expected;
            }
    return ::testing::AssertionSuccess();
}

inline Reference referenceOf(ConstImageView image)
{
    Reference r(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            for (int c = 0; c < 4; ++c)
                r.at(x, y, c) = channel(image.pixel(x, y), c);
    return r;
}

} // namespace vido::test
