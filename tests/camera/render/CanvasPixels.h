#pragma once

#include "base/Image.h"
#include "render/raster/Compositing.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace vido::test {

inline Image solid(int width, int height, Rgba8 colour)
{
    Image image(width, height);
    fill(image.view(), colour);
    return image;
}

// Within `tolerance` on each colour channel.
inline ::testing::AssertionResult near(Rgba8 got, Rgba8 expected, int tolerance = 2)
{
    if (std::abs(got.r - expected.r) <= tolerance && std::abs(got.g - expected.g) <= tolerance
        && std::abs(got.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                                         << ") expected (" << int(expected.r) << ", " << int(expected.g) << ", "
                                         << int(expected.b) << ")";
}

// The same size and the same bytes in every pixel.
inline bool sameImage(const Image& a, const Image& b)
{
    if (a.rect() != b.rect())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.row(y), b.row(y), std::size_t(a.width()) * 4) != 0)
            return false;
    return true;
}

inline constexpr Rgba8 white{255, 255, 255, 255};
inline constexpr Rgba8 red{255, 0, 0, 255};

} // namespace vido::test
