#pragma once

#include <QRectF>
#include <gtest/gtest.h>

namespace vido::test {

inline void expectNearRect(const QRectF& got, const QRectF& expected, double tolerance = 1e-6)
{
    EXPECT_NEAR(got.x(), expected.x(), tolerance);
    EXPECT_NEAR(got.y(), expected.y(), tolerance);
    EXPECT_NEAR(got.width(), expected.width(), tolerance);
    EXPECT_NEAR(got.height(), expected.height(), tolerance);
}

} // namespace vido::test
