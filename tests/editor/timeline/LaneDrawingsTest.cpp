#include "editor/timeline/LaneDrawings.h"

#include "model/EditingProject.h"

#include <gtest/gtest.h>

using namespace vido;
using LaneDrawings::Band;

namespace {

void expectBands(const QList<Band>& actual, const QList<Band>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-6) << i;
        EXPECT_NEAR(actual[i].width, expected[i].width, 1e-6) << i;
    }
}

} // namespace

TEST(LaneDrawings, VideoMarksFollowExportRangeCutsSpeedAndSplits)
{
    struct Case {
        const char* name;
        QList<CutRange> cuts;
        QList<Band> bands;
    };
    const QList<Case> cases{
        {"whole range", {}, {{100, 100}}},
        {"a cut splits it", {CutRange{Uuid::create(), 12, 14}}, {{100, 20}, {140, 60}}},
        {"a cut past the out point changes nothing", {CutRange{Uuid::create(), 30, 40}}, {{100, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditingProject project;
        project.inPoint = 10;
        project.cuts = c.cuts;
        expectBands(LaneDrawings::exportBands(project, 20, 1000, 100), c.bands);
    }

    EditingProject project;
    project.speed = QList<SpeedSection>{{10, 20, 2, std::nullopt}, {50, 50.01, 4, QStringLiteral("Auto: Tippen")}};
    const auto labels = LaneDrawings::speedLabels(project, 1000, 100);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].text, QStringLiteral("Auto: Tippen"));
    expectBands({labels[0].band}, {{500, 1}});

    project.splitPoints = QList<double>{5, 5, 0, 10, 12};
    EXPECT_EQ(LaneDrawings::splitMarks(project, 1000, 10), QList<double>{500});
    // Without a duration nothing is placed rather than NaN or infinite bands.
    EXPECT_TRUE(LaneDrawings::exportBands(project, 20, 1000, 0).isEmpty());
    EXPECT_TRUE(LaneDrawings::splitMarks(project, 1000, 0).isEmpty());
}

TEST(LaneDrawings, WaveformColumnsTakeTheMaximumOfTheirPeaks)
{
    QList<float> hundred(100, 0.25f);
    auto columns = LaneDrawings::waveformColumns(hundred, 400, 40);
    ASSERT_EQ(columns.size(), 100);
    EXPECT_DOUBLE_EQ(columns[0].x, 2);
    EXPECT_DOUBLE_EQ(columns[0].halfHeight, 9);

    QList<float> many(10000, 0.f);
    many[24] = 1.f;  // last peak of column 0
    many[25] = 0.f;  // column 1 stays silent
    columns = LaneDrawings::waveformColumns(many, 400, 40);
    ASSERT_EQ(columns.size(), 400);
    EXPECT_DOUBLE_EQ(columns[0].halfHeight, 18);
    // A silent column still draws a line one unit tall.
    EXPECT_DOUBLE_EQ(columns[1].halfHeight, 0.5);
    EXPECT_DOUBLE_EQ(columns[399].x, 399.5);

    EXPECT_TRUE(LaneDrawings::waveformColumns({}, 400, 40).isEmpty());
    EXPECT_TRUE(LaneDrawings::waveformColumns(hundred, 0, 40).isEmpty());
    EXPECT_EQ(LaneDrawings::waveformColumns(hundred, 0.5, 40).size(), 1);

    expectBands(LaneDrawings::pauseBands({{10, 10.001}, {20, 30}}, 1000, 100), {{100, 1}, {200, 100}});
}

TEST(LaneDrawings, ZoomTapTakesTheLastListedZoomAtThatTime)
{
    ZoomSegment first;
    first.start = 10;
    first.duration = 10;
    ZoomSegment second;
    second.start = 15;
    second.duration = 10;
    const QList<ZoomSegment> zooms{first, second};
    struct Case {
        double x;
        std::optional<Uuid> zoom;
    };
    // CW 1000 over 100 s: 10 px a second.
    const QList<Case> cases{
        {120, first.id}, {170, second.id}, {240, second.id}, {250, std::nullopt}, {50, std::nullopt}, {-10, std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(LaneDrawings::zoomAt(zooms, c.x, 1000, 100), c.zoom) << c.x;
    EXPECT_EQ(LaneDrawings::zoomAt({}, 120, 1000, 100), std::nullopt);
}
