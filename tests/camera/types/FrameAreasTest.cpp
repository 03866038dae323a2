#include "camera/types/FrameAreas.h"

#include "camera/types/CameraPlacement.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace vido;

TEST(FrameAreas, ContentAndHalves)
{
    const QRectF landscape(0, 0, 1920, 1080);
    const QRectF portrait(0, 0, 1080, 1920);
    const QList<std::tuple<const char*, QRectF, double, QRectF>> content{
        {"negative padding is edge to edge", landscape, -0.1, landscape},
        {"not a number is none", landscape, std::nan(""), landscape},
        {"0.1 of the shorter side", landscape, 0.1, {108, 108, 1704, 864}},
        {"0.5 is used as 0.24", portrait, 0.5, {259.2, 259.2, 561.6, 1401.6}},
    };
    for (const auto& [name, canvas, padding, expected] : content)
        EXPECT_EQ(FrameAreas::contentRect(canvas, padding), expected) << name;

    // y-up: the upper half has the larger y. A wide canvas's split reads
    // only the left flag, a tall one's only the top flag.
    using Sides = FrameAreas::SplitSides;
    const QRectF square(0, 0, 500, 500);
    struct Halving {
        const char* name;
        QRectF canvas;
        Sides sides;
        QRectF screen, camera;
    };
    const Sides left{.cameraOnLeft = true, .cameraOnTop = false}, top{.cameraOnLeft = false, .cameraOnTop = true};
    const QList<Halving> halvings{
        {"camera right", landscape, {}, {0, 0, 960, 1080}, {960, 0, 960, 1080}},
        {"camera left", landscape, left, {960, 0, 960, 1080}, {0, 0, 960, 1080}},
        {"wide ignores the top flag", landscape, top, {0, 0, 960, 1080}, {960, 0, 960, 1080}},
        {"camera below", portrait, {}, {0, 960, 1080, 960}, {0, 0, 1080, 960}},
        {"camera on top", portrait, top, {0, 0, 1080, 960}, {0, 960, 1080, 960}},
        {"tall ignores the left flag", portrait, left, {0, 960, 1080, 960}, {0, 0, 1080, 960}},
        {"a square is wide", square, {.cameraOnLeft = true, .cameraOnTop = true}, {250, 0, 250, 500},
         {0, 0, 250, 500}},
    };
    for (const Halving& h : halvings) {
        const FrameAreas::Halves halves = FrameAreas::split(h.canvas, h.canvas, h.sides);
        EXPECT_EQ(halves.screen, h.screen) << h.name;
        EXPECT_EQ(halves.camera, h.camera) << h.name;
    }
    CameraPlacement placement;
    EXPECT_EQ(FrameAreas::splitSides(placement), Sides{}) << "absent flags are false";
    placement.splitCameraOnLeft = true;
    placement.splitCameraOnTop = false;
    EXPECT_EQ(FrameAreas::splitSides(placement), left);
}

TEST(FrameAreas, MappingsOntoTheCanvas)
{
    // A 1000 × 500 crop at (100, 50) fitted at half size into (10, 20).
    const QRectF fitted(10, 20, 500, 250);
    EXPECT_EQ(FrameAreas::loupeOnCanvas({300, 150, 200, 100}, fitted, {100, 50, 1000, 500}, 0.5),
              QRectF(110, 70, 100, 50));
    EXPECT_EQ(FrameAreas::pointerOnCanvas({500, 250}, {0, 0, 1000, 500}, fitted), QPointF(260, 145));
    EXPECT_EQ(FrameAreas::aspectFit({1600, 900}, {0, 0, 1000, 1000}), QRectF(0, 218.75, 1000, 562.5));
}

TEST(FrameAreas, ScreenAndCameraAreasByLayout)
{
    const QRectF wide(0, 0, 1000, 500);
    const QRectF content(50, 50, 900, 400);
    struct Case {
        const char* name;
        std::optional<CameraLayout> layout;
        std::optional<QRectF> screen, camera;
        FrameAreas::SplitSides sides = {};
    };
    const QList<Case> cases{
        {"no camera: the content", std::nullopt, content, std::nullopt},
        {"bubble over the content", CameraLayout::pictureInPicture, content, std::nullopt},
        {"cut-out over the content", CameraLayout::cutout, content, std::nullopt},
        {"split halves", CameraLayout::split, QRectF(50, 50, 450, 400), QRectF(500, 50, 450, 400)},
        {"split with the camera left", CameraLayout::split, QRectF(500, 50, 450, 400), QRectF(50, 50, 450, 400),
         {.cameraOnLeft = true, .cameraOnTop = false}},
        {"full: no screen", CameraLayout::full, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrameAreas::screenArea(wide, 0.1, c.layout, c.sides), c.screen) << c.name;
        if (c.layout) {
            EXPECT_EQ(FrameAreas::cameraArea(wide, 0.1, *c.layout, c.sides), c.camera) << c.name;
        }
    }
}
