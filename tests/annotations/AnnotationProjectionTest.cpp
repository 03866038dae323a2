#include "annotations/AnnotationProjection.h"

#include "model/EditingProject.h"

#include <gtest/gtest.h>

namespace vido {
namespace {

using Layout = CameraLayout;

PreviewPlacement plain()
{
    PreviewPlacement preview;
    preview.videoSize = {1920, 1080};
    return preview;
}

TEST(AnnotationProjection, FitsTheVideoAndMapsBothWays)
{
    const auto projection = annotationProjection(Annotation::Anchor::content, {1000, 500}, plain());
    ASSERT_TRUE(projection);
    const QPointF centre = projection->location({0.5, 0.5});
    EXPECT_NEAR(centre.x(), 500, 1e-9);
    EXPECT_NEAR(centre.y(), 250, 1e-9);
    EXPECT_NEAR(projection->location({0, 0}).x(), 55.5556, 1e-3);
    EXPECT_EQ(projection->annotationPoint({500, 250}), (AnnotationPoint{0.5, 0.5}));
    EXPECT_EQ(projection->annotationPoint({10, 600}), (AnnotationPoint{0, 1}));

    const auto screen = annotationProjection(Annotation::Anchor::screen, {1000, 500}, plain());
    EXPECT_EQ(screen->annotationPoint({500, 250}), (AnnotationPoint{0.5, 0.5}));
}

TEST(AnnotationProjection, PaddingCameraAndEmptyInputs)
{
    struct Case {
        const char* name;
        QSizeF view;
        double padding;
        std::optional<Layout> camera;
        QRectF picture; // view space
        FrameAreas::SplitSides sides = {};
    };
    const Case cases[] = {
        {"padding 0.1", {1000, 500}, 0.1, std::nullopt, {144.44, 50, 711.11, 400}},
        {"padding over 0.24", {1000, 500}, 0.3, std::nullopt, {268.89, 120, 462.22, 260}},
        {"negative padding", {1000, 500}, -1, std::nullopt, {55.56, 0, 888.89, 500}},
        {"split landscape", {1000, 500}, 0, Layout::split, {0, 109.38, 500, 281.25}},
        {"split landscape, camera left", {1000, 500}, 0, Layout::split, {500, 109.38, 500, 281.25},
         {true, false}},
        {"split portrait", {500, 1000}, 0, Layout::split, {0, 109.38, 500, 281.25}},
        {"split portrait, camera on top", {500, 1000}, 0, Layout::split, {0, 609.38, 500, 281.25},
         {false, true}},
        {"picture in picture", {1000, 500}, 0, Layout::pictureInPicture, {55.56, 0, 888.89, 500}},
    };
    for (const Case& c : cases) {
        PreviewPlacement preview = plain();
        preview.padding = c.padding;
        preview.camera = c.camera;
        preview.splitSides = c.sides;
        const auto projection = annotationProjection(Annotation::Anchor::content, c.view, preview);
        ASSERT_TRUE(projection) << c.name;
        const QPointF topLeft = projection->location({0, 0}), bottomRight = projection->location({1, 1});
        EXPECT_NEAR(topLeft.x(), c.picture.left(), 0.01) << c.name;
        EXPECT_NEAR(topLeft.y(), c.picture.top(), 0.01) << c.name;
        EXPECT_NEAR(bottomRight.x(), c.picture.right(), 0.01) << c.name;
        EXPECT_NEAR(bottomRight.y(), c.picture.bottom(), 0.01) << c.name;
        // A point drawn inside the picture is stored where it was drawn.
        const AnnotationPoint inside = projection->annotationPoint(
            {c.picture.left() + 0.3 * c.picture.width(), c.picture.top() + 0.6 * c.picture.height()});
        EXPECT_NEAR(inside.x, 0.3, 1e-4) << c.name;
        EXPECT_NEAR(inside.y, 0.6, 1e-4) << c.name;
    }
    PreviewPlacement full = plain();
    full.camera = Layout::full;
    EXPECT_FALSE(annotationProjection(Annotation::Anchor::content, {1000, 500}, full));
    EXPECT_TRUE(annotationProjection(Annotation::Anchor::screen, {1000, 500}, full));
    EXPECT_FALSE(annotationProjection(Annotation::Anchor::content, {0, 500}, plain()));
    PreviewPlacement noVideo = plain();
    noVideo.videoSize = {};
    EXPECT_FALSE(annotationProjection(Annotation::Anchor::content, {1000, 500}, noVideo));
}

TEST(AnnotationProjection, FollowsTheZoomOfThePreviewFrame)
{
    EditingProject project;
    project.inPoint = 0;
    project.outPoint = 10;
    ZoomSegment zoom;
    zoom.start = 0;
    zoom.duration = 10;
    zoom.x = 0.5;
    zoom.y = 0.5;
    zoom.magnification = 2;
    zoom.enabled = true;
    project.zooms = {zoom};
    const FrameEffects effects(project, std::nullopt, {});
    PreviewPlacement preview = plain();
    preview.effects = &effects;
    preview.playhead = 5;
    const auto projection = annotationProjection(Annotation::Anchor::content, {1000, 500}, preview);
    ASSERT_TRUE(projection);
    EXPECT_NEAR(projection->location({0.25, 0.5}).x(), 55.5556, 1e-3);
}

} // namespace
} // namespace vido
