#include "ui/kit/LiveBadge.h"

#include <gtest/gtest.h>

namespace vido {
namespace {

TEST(LiveBadge, DotShowsWhileRecordingAndPulsesUnlessMotionIsReduced)
{
    LiveBadge badge;
    badge.show();
    EXPECT_FALSE(badge.showsDot());
    const int idleWidth = badge.sizeHint().width();

    badge.setRecording(true);
    EXPECT_TRUE(badge.showsDot());
    EXPECT_TRUE(badge.pulse().active());
    EXPECT_GT(badge.sizeHint().width(), idleWidth);

    badge.setReduceMotion(true);
    EXPECT_TRUE(badge.showsDot());
    EXPECT_FALSE(badge.pulse().active());
    EXPECT_EQ(badge.pulse().opacity(), 1.0);

    badge.setReduceMotion(false);
    badge.setRecording(false);
    EXPECT_FALSE(badge.pulse().active());
}

} // namespace
} // namespace vido
