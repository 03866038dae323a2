#include "privacy/MaskTracker.h"

#include <gtest/gtest.h>

using namespace vido;

namespace {

MaskKeyframe sure(double time, double top)
{
    return {time, QRectF(0.1, top, 0.3, 0.04), std::nullopt};
}

MaskKeyframe at(double time, const QRectF& rect)
{
    return {time, rect, std::nullopt};
}

MaskKeyframe lost(double time)
{
    return {time, QRectF(0, 0, 1, 1), true};
}

} // namespace

// Uncertain frames between two sure ones up to two seconds apart (as long as
// the scan holds a finding the reading missed) are covered where the text
// stood on both sides, and those where text scrolls out of or into the
// picture from there to the edge; elsewhere at the ends, or across a longer
// gap, the whole frame stays hidden.
TEST(MaskKeyframeBridge, ShortGapsBetweenSureFramesAreCoveredByBothPlaces)
{
    const QRectF both = sure(0, 0.2).rect.united(sure(0, 0.3).rect);
    const QRectF topSliver(0.1, 0, 0.3, 0.02);
    const QRectF bottomSliver(0.1, 0.97, 0.3, 1 - 0.97);
    struct Case {
        const char* name;
        QList<MaskKeyframe> keyframes;
        QList<MaskKeyframe> bridged;
    };
    const Case cases[] = {
        {"one frame", {sure(1, 0.2), lost(1.033), sure(1.067, 0.3)},
         {sure(1, 0.2), {1.033, both, std::nullopt}, sure(1.067, 0.3)}},
        {"a second of them",
         {sure(1, 0.2), lost(1.3), lost(1.6), sure(2, 0.3)},
         {sure(1, 0.2), {1.3, both, std::nullopt}, {1.6, both, std::nullopt}, sure(2, 0.3)}},
        {"two seconds of them",
         {sure(1, 0.2), lost(1.5), lost(2.5), sure(3, 0.3)},
         {sure(1, 0.2), {1.5, both, std::nullopt}, {2.5, both, std::nullopt}, sure(3, 0.3)}},
        {"too long", {sure(1, 0.2), lost(2), sure(3.1, 0.3)}, {sure(1, 0.2), lost(2), sure(3.1, 0.3)}},
        {"at the ends, mid-picture", {lost(0.9), sure(1, 0.2), lost(1.1)}, {lost(0.9), sure(1, 0.2), lost(1.1)}},
        {"scrolling out at the top", {sure(1, 0.05), lost(1.1), lost(1.2)},
         {sure(1, 0.05), {1.1, QRectF(0.1, 0, 0.3, 0.09), std::nullopt}, {1.2, QRectF(0.1, 0, 0.3, 0.09), std::nullopt}}},
        {"scrolling in at the bottom", {lost(0.9), sure(1, 0.9)},
         {{0.9, QRectF(0.1, 0.9, 0.3, 1 - 0.9), std::nullopt}, sure(1, 0.9)}},
        // Sure text already cut off by the edge is covered there as it leaves or comes.
        {"half scrolled out at the top", {at(1, topSliver), lost(1.033)}, {at(1, topSliver), at(1.033, topSliver)}},
        {"half scrolled in at the bottom",
         {lost(0.967), at(1, bottomSliver)},
         {at(0.967, bottomSliver), at(1, bottomSliver)}},
        {"out at the top too long ago", {sure(1, 0.05), lost(1.1), lost(2.2)}, {sure(1, 0.05), lost(1.1), lost(2.2)}},
        {"all lost", {lost(1), lost(1.1)}, {lost(1), lost(1.1)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskTracker::bridgedKeyframes(c.keyframes), c.bridged) << c.name;
}
