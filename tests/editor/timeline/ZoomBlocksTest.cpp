#include "editor/timeline/ZoomBlocks.h"

#include "model/EditingProject.h"

#include <gtest/gtest.h>

using namespace vido;
using TimelineMetrics::ZoomEdge;

namespace {

ZoomSegment zoomAt(double start, double duration, std::optional<QString> source = std::nullopt,
                   std::optional<ZoomSegment::Style> style = std::nullopt, bool enabled = true)
{
    ZoomSegment zoom;
    zoom.start = start;
    zoom.duration = duration;
    zoom.source = std::move(source);
    zoom.style = style;
    zoom.enabled = enabled;
    return zoom;
}

} // namespace

TEST(ZoomBlocks, LabelsNameLoupeHandMadeOrAutomatic)
{
    struct Case {
        const char* name;
        ZoomSegment zoom;
        const char* label;
    };
    ZoomSegment twice = zoomAt(0, 1, QStringLiteral("manual"));
    twice.magnification = 2;
    const QList<Case> cases{
        {"hand-made loupe", zoomAt(0, 1, QStringLiteral("manual"), ZoomSegment::Style::loupe), "2,00× Lupe"},
        {"hand-made", twice, "2,00× Manuell"},
        {"keyboard", zoomAt(0, 1, QStringLiteral("keyboard")), "1,65× Auto"},
        {"no source", zoomAt(0, 1), "1,65× Auto"},
        {"Manual is not manual", zoomAt(0, 1, QStringLiteral("Manual")), "1,65× Auto"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoomBlocks::timelineLabel(c.zoom), QString::fromUtf8(c.label)) << c.name;
}

TEST(ZoomBlocks, StripRectanglesPerTile)
{
    const ZoomSegment early = zoomAt(-1, 3);      // −1…2 s
    const ZoomSegment late = zoomAt(9, 5);        // past the 10 s end
    const ZoomSegment narrow = zoomAt(5, 0.4);    // 40 pt at 100 pt/s
    const ZoomSegment selected = zoomAt(6, 1);
    const QList<ZoomSegment> zooms{early, late, narrow, selected};
    const auto rects = ZoomBlocks::stripRects(zooms, 10, selected.id, true, 1000, 0, 640, 28);
    ASSERT_EQ(rects.size(), 2) << "the zoom past 6.4 s lies in the next tile; the selected one is never painted";
    EXPECT_EQ(rects[0].rect, QRectF(0, 0, 200, 28)) << "painted from 0";
    EXPECT_FALSE(rects[0].label.isEmpty());
    EXPECT_EQ(rects[1].rect, QRectF(500, 0, 40, 28));
    EXPECT_TRUE(rects[1].label.isEmpty()) << "under 43 pt";

    const auto second = ZoomBlocks::stripRects(zooms, 10, selected.id, true, 1000, 640, 360, 28);
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0].rect, QRectF(900 - 640, 0, 100, 28)) << "cut at the end of the lane";
    EXPECT_TRUE(second[0].active);

    const auto off = ZoomBlocks::stripRects(zooms, 10, std::nullopt, false, 1000, 0, 640, 28);
    ASSERT_EQ(off.size(), 3);
    for (const auto& rect : off)
        EXPECT_FALSE(rect.active) << "zooms switched off";
    EXPECT_FALSE(ZoomBlocks::stripRects({zoomAt(0, 1, {}, {}, false)}, 10, {}, true, 1000, 0, 640, 28)[0].active);

    EXPECT_TRUE(ZoomBlocks::stripRects(zooms, 0, {}, true, 1000, 0, 640, 28).isEmpty());
    EXPECT_EQ(ZoomBlocks::stripRects({zoomAt(5, 0.05)}, 10, {}, true, 100, 0, 640, 28)[0].rect.width(), 1);
}

TEST(ZoomBlocks, ABlockIsWideEnoughForItsHandlesWhenSelected)
{
    EXPECT_EQ(ZoomBlocks::blockWidth(zoomAt(3, 0.05), 10, 10, true), 16);
    EXPECT_EQ(ZoomBlocks::blockWidth(zoomAt(3, 0.05), 10, 10, false), 1);
    EXPECT_EQ(ZoomBlocks::blockWidth(zoomAt(8, 5), 10, 10, false), 20) << "up to the end of the lane";
}

TEST(ZoomBlocks, DragsAndAdjustmentsStayOnTheLane)
{
    struct Case {
        const char* name;
        ZoomEdge edge;
        double translation;
        double start;
        double duration;
    };
    const QList<Case> cases{
        {"start +100 pt", ZoomEdge::start, 100, 4, 1},
        {"start +200 pt keeps 0.1 s", ZoomEdge::start, 200, 4.9, 0.1},
        {"start far left stops at 0", ZoomEdge::start, -1000, 0, 5},
        {"end +100 pt", ZoomEdge::end, 100, 2, 5},
        {"end far right stops at the lane's end", ZoomEdge::end, 1e6, 2, 8},
    };
    const ZoomSegment zoom = zoomAt(2, 3);
    for (const Case& c : cases) {
        const ZoomSegment result = ZoomBlocks::dragged(zoom, c.edge, c.translation, 50, 10);
        EXPECT_NEAR(result.start, c.start, 1e-9) << c.name;
        EXPECT_NEAR(result.duration, c.duration, 1e-9) << c.name;
        EXPECT_EQ(result.id, zoom.id) << c.name;
    }

    EXPECT_NEAR(ZoomBlocks::adjusted(zoomAt(9.95, 0.05), 1, 10)->duration, 0.05, 1e-9) << "already at the end";
    EXPECT_NEAR(ZoomBlocks::adjusted(zoomAt(2, 0.15), -1, 10)->duration, 0.1, 1e-9) << "the minimum";
    EXPECT_NEAR(ZoomBlocks::adjusted(zoomAt(2, 1), 1, 10)->duration, 1.1, 1e-9);
    EXPECT_FALSE(ZoomBlocks::adjusted(zoomAt(2, 1), 0, 10));
}

TEST(ZoomBlocks, ACommitReplacesByIdAndTrimsTheOtherStyle)
{
    EditingProject project;
    ZoomSegment full = zoomAt(2, 3, {}, ZoomSegment::Style::fullscreen);
    const ZoomSegment loupe = zoomAt(4, 3, {}, ZoomSegment::Style::loupe);
    project.zooms = {full, loupe};
    full.duration = 4; // now reaches 2…6 over the loupe
    const auto committed = ZoomBlocks::committed(project, full);
    ASSERT_TRUE(committed);
    EXPECT_EQ(committed->zooms.first(), full);
    EXPECT_NE(committed->zooms.value(1), loupe) << "the loupe under it is trimmed";

    EXPECT_FALSE(ZoomBlocks::committed(project, zoomAt(2, 1))) << "a zoom gone meanwhile";
}
