#include "editor/timeline/MaskBlocks.h"

#include <gtest/gtest.h>

using namespace vido;
using MaskBlocks::Dot;
using MaskBlocks::Range;

namespace {

CoverRegion coverFrom(double start, double end)
{
    CoverRegion cover;
    cover.start = start;
    cover.end = end;
    return cover;
}

MaskKeyframe keyframeAt(double time, std::optional<bool> uncertain = std::nullopt)
{
    return {time, QRectF(0, 0, 0.5, 0.5), uncertain};
}

} // namespace

TEST(MaskBlocks, ShownRangeAndBlockOnTheLane)
{
    struct Case {
        const char* name;
        CoverRegion cover;
        std::optional<Range> range;
    };
    const QList<Case> cases{
        {"inside", coverFrom(2, 4), Range{2, 4}},
        {"before 0", coverFrom(-1, 4), Range{0, 4}},
        {"past the duration", coverFrom(8, 12), Range{8, 10}},
        {"zero length", coverFrom(3, 3), std::nullopt},
        {"negative length", coverFrom(3, 2), std::nullopt},
        {"wholly after the end", coverFrom(11, 12), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskBlocks::shownRange(c.cover, std::nullopt, 10), c.range) << c.name;

    const CoverRegion cover = coverFrom(2, 4);
    CoverRegion drag = cover;
    drag.end = 6;
    EXPECT_EQ(MaskBlocks::shownRange(cover, drag, 10), (Range{2, 6})) << "the drag copy while dragging";
    EXPECT_EQ(MaskBlocks::shownRange(coverFrom(2, 4), drag, 10), (Range{2, 4})) << "another cover's drag";

    EXPECT_EQ(MaskBlocks::blockX({2, 4}, 1000, 10), 200);
    EXPECT_EQ(MaskBlocks::blockWidth({2, 4}, 1000, 10), 200);
    EXPECT_EQ(MaskBlocks::blockWidth({2, 2.001}, 1000, 10), 2) << "a very short cover";
    EXPECT_EQ(MaskBlocks::title(0), QStringLiteral("Maske 1"));
    EXPECT_EQ(MaskBlocks::gripWidth(20), 10);
    EXPECT_EQ(MaskBlocks::gripWidth(100), 13);
}

TEST(MaskBlocks, KeyframeDots)
{
    struct Case {
        const char* name;
        QList<MaskKeyframe> keyframes;
        QList<Dot> dots;
    };
    // 0.01 s per point on a block from 2 to 4 s.
    const QList<Case> cases{
        {"a fixed cover", coverFrom(2, 4).effectiveKeyframes(), {{0, false}}},
        {"3 pt apart", {keyframeAt(2.5), keyframeAt(2.53)}, {{50, false}}},
        {"4 pt apart", {keyframeAt(2.5), keyframeAt(2.54, true)}, {{50, false}, {54, true}}},
        {"at the end", {keyframeAt(4)}, {}},
        {"before the start", {keyframeAt(1.9)}, {}},
    };
    for (const Case& c : cases) {
        const QList<Dot> dots = MaskBlocks::dots(c.keyframes, {2, 4}, 0.01);
        ASSERT_EQ(dots.size(), c.dots.size()) << c.name;
        for (qsizetype i = 0; i < dots.size(); ++i) {
            EXPECT_NEAR(dots[i].x, c.dots[i].x, 1e-6) << c.name;
            EXPECT_EQ(dots[i].uncertain, c.dots[i].uncertain) << c.name;
        }
    }
}

TEST(MaskBlocks, SteppingBetweenKeyframesSkipsTheOneJustPassed)
{
    const QList<MaskKeyframe> keyframes{keyframeAt(1), keyframeAt(3), keyframeAt(5)};
    EXPECT_EQ(MaskBlocks::previousKeyframe(keyframes, 3.0005), 1) << "less than 0.001 s after 3";
    EXPECT_EQ(MaskBlocks::previousKeyframe(keyframes, 3.002), 3);
    EXPECT_FALSE(MaskBlocks::previousKeyframe(keyframes, 1));
    EXPECT_EQ(MaskBlocks::nextKeyframe(keyframes, 2.9995), 5);
    EXPECT_EQ(MaskBlocks::nextKeyframe(keyframes, 0), 1);
    EXPECT_FALSE(MaskBlocks::nextKeyframe(keyframes, 5));
}
