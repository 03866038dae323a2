#include "editor/session/SessionFixture.h"

#include <gtest/gtest.h>
#include <limits>

using namespace vido;
using namespace vido::test;

TEST(RangePreview, OnlyFiniteNonEmptyRangesReachThePlayer)
{
    SessionRig rig;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const std::pair<double, double> ranges[] = {{1, 1.4}, {2, 2}, {3, 2}, {nan, 1}, {0, infinity}};
    for (const auto& [start, end] : ranges)
        rig->previewRange(start, end);
    EXPECT_EQ(rig.player->rangePreviews, (QList<std::pair<double, double>>{{1, 1.4}}));
}
