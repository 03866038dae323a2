#include "CanvasPixels.h"
#include "camera/render/VideoCanvasLayers.h"
#include "composition/CameraFrameInstruction.h"
#include "composition/Compositor.h"
#include "model/EditingProject.h"
#include "render/effects/FrameEffects.h"
#include "render/effects/FrameTestSupport.h"

using namespace vido;
using namespace vido::test;
using Layout = CameraPlacement::Layout;

namespace {

// The stored framing's layers, counting the backdrops and screens they draw.
class CountingCanvasLayers final : public VideoCanvasLayers {
public:
    void drawBackdrop(ImageView canvas, const CameraFrameInstruction& in) const override
    {
        ++backdrops;
        VideoCanvasLayers::drawBackdrop(canvas, in);
    }
    void placeScreen(ImageView canvas, ConstImageView screen, const QRectF& rect,
                     const VideoFraming& framing) const override
    {
        ++placedScreens;
        VideoCanvasLayers::placeScreen(canvas, screen, rect, framing);
    }

    mutable int backdrops = 0;
    mutable int placedScreens = 0;
};

// A screen of distinct pixels, every alpha 255.
Image patternedScreen(int width, int height)
{
    Image screen(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            screen.pixel(x, y) = {uint8_t(x * 7), uint8_t(y * 5), uint8_t((x ^ y) * 3), 255};
    return screen;
}

} // namespace

TEST(OpaqueScreen, DrawnStraightIntoTheCanvasItEqualsThePlacedScreen)
{
    // The same opaque pixels, once from a source said to be opaque (video
    // without alpha) and once not: the frames match bit for bit, and only
    // framings that place the screen as a plain copy skip the placing (and,
    // covering the whole canvas, the backdrop).
    struct Case {
        const char* name;
        VideoFraming framing;
        QSize screen;
        std::optional<Layout> camera;
        int backdrops, placedScreens;
    };
    VideoFraming padded;
    padded.backdrop = VideoFraming::Backdrop::sunset;
    padded.padding = 0.1;
    padded.shadow = 0.6;
    VideoFraming rounded = padded;
    rounded.corners = 0.08;
    const VideoFraming phone = VideoFraming::forDevice(VideoFraming::Device::phone);
    const QList<Case> cases{
        {"whole canvas", {}, {320, 180}, std::nullopt, 0, 0},
        {"padded with a shadow", padded, {320, 180}, std::nullopt, 1, 0},
        {"pillar box", {}, {240, 180}, std::nullopt, 1, 0},
        {"rounded corners", rounded, {320, 180}, std::nullopt, 1, 1},
        {"in a phone", phone, {320, 180}, std::nullopt, 1, 1},
        {"beside the camera", {}, {320, 180}, Layout::split, 1, 0},
        {"under a bubble", {}, {320, 180}, Layout::pictureInPicture, 0, 0},
    };
    const auto layers = std::make_shared<CountingCanvasLayers>();
    const Compositor compositor(CompositorKind::rgbaPreview, QSize(320, 180));
    for (const Case& c : cases) {
        auto in = std::make_shared<CameraFrameInstruction>();
        in->screenID = 1;
        in->framing = c.framing;
        in->layers = layers;
        // A zoom and a pointer, drawn into the canvas where the screen lies.
        EditingProject project;
        project.zooms = {manualZoomAt(0, 2, 0.3, 0.6)};
        project.pointer = restingPointer(0, 2, 0.4, 0.6);
        project.pointerStyle = plainStyle();
        in->effects = std::make_shared<FrameEffects>(project, std::nullopt, QHash<QString, KeyboardPolicy::Layout>{});
        FrameRequest request{MediaTime::fromSeconds(1), in, {}};
        if (c.camera) {
            in->cameraID = 2;
            in->camera = CameraPlacement();
            in->camera->layout = *c.camera;
            request.sourceFrames.insert(2, std::make_shared<const Image>(solid(160, 90, red)));
        }
        request.sourceFrames.insert(1, std::make_shared<const Image>(patternedScreen(c.screen.width(),
                                                                                      c.screen.height())));
        const Image expected = compositor.composeImage(request);
        layers->backdrops = layers->placedScreens = 0;
        request.opaqueSources.insert(1);
        const Image direct = compositor.composeImage(request);
        EXPECT_TRUE(sameImage(direct, expected)) << c.name;
        EXPECT_EQ(layers->backdrops, c.backdrops) << c.name;
        EXPECT_EQ(layers->placedScreens, c.placedScreens) << c.name;
    }
}
