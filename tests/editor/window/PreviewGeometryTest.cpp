#include "editor/window/EditorStage.h"
#include "editor/window/PreviewGeometry.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vido {
namespace {

void expectRect(const QRectF& actual, const QRectF& expected, const char* name)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << name;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << name;
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9) << name;
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9) << name;
}

TEST(PreviewGeometryTest, VideoRectFitsOrScalesByDisplayPixels)
{
    struct Case {
        const char* name;
        PreviewZoom zoom;
        QSizeF video;
        QSizeF container;
        double scale;
        QRectF expected;
    };
    const Case cases[] = {
        {"zero container", PreviewZoom::Fit, {1920, 1080}, {0, 0}, 1, {}},
        {"zero width container", PreviewZoom::Actual, {1920, 1080}, {0, 500}, 1, {}},
        {"video without size", PreviewZoom::Fit, {0, 1080}, {800, 600}, 1, {}},
        {"NaN video", PreviewZoom::Actual, {NAN, 1080}, {800, 600}, 1, {}},
        {"fit letterboxes", PreviewZoom::Fit, {1920, 1080}, {800, 600}, 2, {0, 75, 800, 450}},
        {"fit pillarboxes", PreviewZoom::Fit, {1080, 1920}, {800, 600}, 1, {231.25, 0, 337.5, 600}},
        {"actual at scale 1", PreviewZoom::Actual, {1920, 1080}, {1000, 600}, 1, {-460, -240, 1920, 1080}},
        {"actual at scale 2", PreviewZoom::Actual, {1920, 1080}, {1000, 600}, 2, {20, 30, 960, 540}},
        {"a scale below 1 counts as 1", PreviewZoom::Actual, {1920, 1080}, {1000, 600}, 0.5, {-460, -240, 1920, 1080}},
        {"half", PreviewZoom::Half, {1920, 1080}, {1000, 600}, 1, {20, 30, 960, 540}},
        {"double wider than high", PreviewZoom::Double, {400, 300}, {1000, 500}, 1, {100, -50, 800, 600}},
    };
    for (const Case& c : cases)
        expectRect(PreviewGeometry::videoRect(c.zoom, c.video, c.container, c.scale), c.expected, c.name);
}

TEST(PreviewGeometryTest, FitNeverLeavesItsContainer)
{
    for (const QSizeF video : {QSizeF(1920, 1080), QSizeF(1080, 1920), QSizeF(3, 2000), QSizeF(5000, 1)})
        for (const QSizeF container : {QSizeF(800, 600), QSizeF(200, 900), QSizeF(1, 1)}) {
            const QRectF rect = PreviewGeometry::videoRect(PreviewZoom::Fit, video, container, 2);
            EXPECT_TRUE(QRectF(QPointF(), container).adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(rect))
                << video.width() << "x" << video.height() << " in " << container.width() << "x" << container.height();
        }
}

TEST(PreviewGeometryTest, NormalizedRectSpansThePointsWithinTheRect)
{
    const QRectF video(10, 20, 200, 100);
    struct Case {
        const char* name;
        QPointF from;
        QPointF to;
        QRectF in;
        QRectF expected;
    };
    const Case cases[] = {
        {"forwards", {60, 45}, {110, 70}, video, {0.25, 0.25, 0.25, 0.25}},
        {"reversed", {110, 70}, {60, 45}, video, {0.25, 0.25, 0.25, 0.25}},
        {"outside on every side", {-50, -50}, {500, 500}, video, {0, 0, 1, 1}},
        {"NaN counts as the edge", {NAN, 45}, {110, NAN}, video, {0, 0, 0.5, 0.25}},
        {"one point", {110, 70}, {110, 70}, video, {0.5, 0.5, 0, 0}},
        {"empty rect", {1, 1}, {5, 5}, {0, 0, 0, 10}, {}},
    };
    for (const Case& c : cases)
        expectRect(PreviewGeometry::normalizedRect(c.from, c.to, c.in), c.expected, c.name);
}

TEST(PreviewGeometryTest, ContentSizeIsTheSourceWhilePlacing)
{
    const QSizeF source(1920, 1080);
    const QSizeF cropped(1000, 1000);
    // A vertical export previewed: the source's aspect wins while a placement runs.
    EXPECT_EQ(PreviewGeometry::contentSize(true, source, QSizeF(608, 1080), cropped, 0.5625), source);
    EXPECT_EQ(PreviewGeometry::contentSize(false, source, QSizeF(608, 1080), cropped, 0.5625), QSizeF(608, 1080));
    EXPECT_EQ(PreviewGeometry::contentSize(false, source, std::nullopt, cropped, 0.5625), QSizeF(562.5, 1000));
}

TEST(StageOverlayTest, TheFirstOverlayThatAppliesWins)
{
    using O = EditorStage::Overlay;
    struct Case {
        const char* name;
        EditorStage::OverlayState state;
        O expected;
    };
    const Case cases[] = {
        {"nothing", {}, O::none},
        {"annotation tool", {.annotating = true, .zoomInspector = true, .zoomSelected = true}, O::annotationCanvas},
        {"annotation while placing a zoom", {.placing = true, .annotating = true}, O::placement},
        {"crop", {.placing = true, .cropping = true, .annotating = true}, O::cropFrame},
        {"zoom focus while paused", {.zoomInspector = true, .zoomSelected = true}, O::zoomFocus},
        {"no focus while playing", {.zoomInspector = true, .zoomSelected = true, .playing = true}, O::none},
        {"no focus without a selected zoom", {.zoomInspector = true}, O::none},
        {"no focus in another inspector", {.zoomSelected = true}, O::none},
        {"placement", {.placing = true, .zoomInspector = true, .zoomSelected = true}, O::placement},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditorStage::overlayFor(c.state), c.expected) << c.name;
}

} // namespace
} // namespace vido
