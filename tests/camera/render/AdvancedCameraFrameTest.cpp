#include "CanvasPixels.h"
#include "camera/render/AdvancedCameraFrame.h"
#include "camera/render/AdvancedCameraLayers.h"
#include "camera/render/CameraTimeline.h"
#include "camera/render/VideoCanvasLayers.h"
#include "camera/types/CameraMaskCache.h"
#include "composition/CameraFrameInstruction.h"
#include "composition/CameraSources.h"
#include "composition/Compositor.h"
#include "composition/MediaServices.h"
#include "model/EditingProject.h"
#include "render/effects/FrameEffects.h"

#include <atomic>
#include <cstring>
#include <thread>

using namespace vido;
using namespace vido::test;
using Layout = CameraPlacement::Layout;
using Transition = CameraScene::Transition;

namespace {

constexpr Rgba8 personGreen{0, 255, 0, 255};

// Counts what the renderer asks for; the person is a personGreen square, opaque
// all over.
class FakeSources : public CameraSources {
public:
    explicit FakeSources(bool hasPerson = true)
        : hasPerson_(hasPerson)
    {
    }
    std::shared_ptr<const Image> camera(bool bubbleOnly) override
    {
        ++cameras;
        askedBubbleOnly = bubbleOnly;
        return std::make_shared<const Image>(solid(200, 100, red));
    }
    std::optional<CameraSubject> subject(const QRectF& personBox) override
    {
        ++subjects;
        askedBox = personBox;
        if (!hasPerson_)
            return std::nullopt;
        return CameraSubject{std::make_shared<const Image>(solid(100, 100, personGreen)),
                             std::make_shared<const Image>(solid(100, 100, white)), QRectF(0, 0, 100, 100)};
    }
    int cameras = 0;
    int subjects = 0;
    bool askedBubbleOnly = false;
    QRectF askedBox;

private:
    bool hasPerson_;
};

CameraScene change(double time, Layout layout, Transition transition)
{
    CameraScene s;
    s.time = time;
    s.layout = layout;
    s.transition = transition;
    return s;
}

// A white screen on a 400 × 200 canvas with a black backdrop, the camera in
// `placement`'s layouts over 20 s.
struct AdvancedFrame {
    explicit AdvancedFrame(CameraPlacement placement)
    {
        in.camera = std::move(placement);
        in.effects = std::make_shared<FrameEffects>(EditingProject(), std::nullopt,
                                                    QHash<QString, KeyboardPolicy::Layout>{});
        timeline = std::make_shared<const CameraTimeline>(*in.camera,
                                                          CursorTiming({}, MediaTimeRange::fromSeconds(0, 20)));
    }

    Image draw(CameraSources& sources, double at, QList<QRectF>* obstacles = nullptr) const
    {
        Image canvas = solid(400, 200, {0, 0, 0, 255});
        const VideoCanvasLayers layers;
        const auto avoided = AdvancedCameraRenderer::render(canvas.view(), &screen, in, *timeline, sources, layers,
                                                            FrameTime{std::nullopt, at, 1.0 / 30}, at);
        if (obstacles)
            *obstacles = avoided;
        return canvas;
    }

    CameraFrameInstruction in;
    std::shared_ptr<const CameraTimeline> timeline;
    Image screen = solid(200, 100, white);
};

CameraPlacement settled(Layout layout)
{
    CameraPlacement placement;
    placement.layout = layout;
    return placement;
}

} // namespace

TEST(AdvancedCameraFrame, SettledLayoutsAskOnlyForWhatTheyShow)
{
    // The bubble (and the cut-out's box) is 60 px at the bottom right,
    // 6.4 px in: rows 133.6…193.6, columns 333.6…393.6.
    const QPoint bubbleCentre(363, 163);
    {
        FakeSources sources;
        QList<QRectF> obstacles;
        const Image frame = AdvancedFrame(settled(Layout::pictureInPicture)).draw(sources, 1, &obstacles);
        EXPECT_EQ(frame.pixel(bubbleCentre.x(), bubbleCentre.y()), red);
        EXPECT_EQ(frame.pixel(335, 135), white) << "the circle's corner shows the screen";
        EXPECT_EQ(frame.pixel(100, 100), white);
        EXPECT_EQ(sources.cameras, 1);
        EXPECT_TRUE(sources.askedBubbleOnly);
        EXPECT_EQ(sources.subjects, 0);
        EXPECT_EQ(obstacles, QList<QRectF>{QRectF(333.6, 6.4, 60, 60)}) << "the keystrokes keep clear of it";
    }
    {
        CameraPlacement placement = settled(Layout::split);
        placement.splitCameraOnLeft = true;
        FakeSources sources;
        QList<QRectF> obstacles;
        const Image frame = AdvancedFrame(placement).draw(sources, 1, &obstacles);
        EXPECT_EQ(frame.pixel(100, 100), red) << "the camera on the left";
        EXPECT_EQ(frame.pixel(300, 100), white) << "the screen on the right";
        EXPECT_FALSE(sources.askedBubbleOnly);
        EXPECT_TRUE(obstacles.isEmpty()) << "no bubble, no loupe";
    }
    {
        CameraPlacement placement = settled(Layout::full);
        FakeSources sources;
        AdvancedFrame frame(placement);
        frame.in.framing.padding = 0.1;
        const Image drawn = frame.draw(sources, 1);
        EXPECT_EQ(drawn.pixel(1, 1), red) << "the whole output, padding or not";
        EXPECT_EQ(drawn.pixel(200, 100), red) << "no screen";
        EXPECT_EQ(sources.subjects, 0);
    }
    {
        FakeSources sources;
        const Image frame = AdvancedFrame(settled(Layout::cutout)).draw(sources, 1);
        // The person, 55.2 px square, centred in the box, its top 4.8 px below the box's.
        EXPECT_EQ(frame.pixel(bubbleCentre.x(), bubbleCentre.y()), personGreen);
        EXPECT_EQ(frame.pixel(363, 136), white) << "above the person";
        EXPECT_EQ(frame.pixel(334, 163), white) << "beside the person";
        EXPECT_EQ(sources.cameras, 0) << "a cut-out never needs the camera picture";
        EXPECT_EQ(sources.subjects, 1);
        EXPECT_EQ(sources.askedBox, QRectF(0, 0, 1, 1)) << "no person boxes: the whole frame";
    }
    {
        // No matte: a placeholder bubble in the cut-out's corner (bottom
        // left for a left cut-out, whatever the anchor).
        CameraPlacement placement = settled(Layout::cutout);
        placement.anchor = CameraPlacement::Anchor::topRight;
        placement.cutout = CameraPlacement::CutoutStyle();
        placement.cutout->position = CameraPlacement::CutoutStyle::Position::left;
        FakeSources sources(false);
        const Image frame = AdvancedFrame(placement).draw(sources, 1);
        EXPECT_EQ(frame.pixel(400 - bubbleCentre.x(), bubbleCentre.y()), AdvancedCameraRenderer::placeholderColour);
        EXPECT_EQ(frame.pixel(7, 135), white) << "shaped like the bubble";
        EXPECT_EQ(frame.pixel(bubbleCentre.x(), bubbleCentre.y()), white);
    }
}

TEST(AdvancedCameraFrame, ChangesOfLayout)
{
    {
        // Halfway through a morph from bubble to cut-out both are asked for
        // and cross-fade in the moving box. The spring is about halfway a
        // fifth into its 0.45 s window.
        CameraPlacement placement = settled(Layout::pictureInPicture);
        placement.scenes = QList<CameraScene>{change(10, Layout::cutout, Transition::morph)};
        FakeSources sources;
        const Image frame = AdvancedFrame(placement).draw(sources, 9.865);
        EXPECT_EQ(sources.cameras, 1);
        EXPECT_FALSE(sources.askedBubbleOnly);
        EXPECT_EQ(sources.subjects, 1);
        const Rgba8 middle = frame.pixel(363, 170);
        EXPECT_GT(middle.r, 60);
        EXPECT_GT(middle.g, 60);
    }
    {
        // A dissolve from split to full cross-fades two whole frames: the
        // split's screen half turns half red, the camera half stays red.
        CameraPlacement placement = settled(Layout::split);
        placement.splitCameraOnLeft = true;
        placement.scenes = QList<CameraScene>{change(10, Layout::full, Transition::dissolve)};
        FakeSources sources;
        const Image frame = AdvancedFrame(placement).draw(sources, 10);
        EXPECT_TRUE(near(frame.pixel(300, 100), {255, 128, 128, 255}, 3));
        EXPECT_EQ(frame.pixel(100, 100), red);
    }
    {
        // A morph from bubble to full at its middle: the screen half faded
        // over the black backdrop, the camera growing towards the whole frame.
        CameraPlacement placement = settled(Layout::pictureInPicture);
        placement.scenes = QList<CameraScene>{change(10, Layout::full, Transition::morph)};
        FakeSources sources;
        const Image frame = AdvancedFrame(placement).draw(sources, 9.865);
        const Rgba8 corner = frame.pixel(2, 2);
        EXPECT_GT(corner.g, 40) << "the screen still shows";
        EXPECT_LT(corner.g, 215) << "but fades";
        EXPECT_EQ(frame.pixel(250, 100), red) << "the camera covers the middle";
    }
}

namespace {

// A person mask for every 1/30 s whose width changes from entry to entry.
class GrowingPerson : public CameraMaskCache {
public:
    QString key() const override { return QStringLiteral("growing"); }
    std::optional<CameraMaskEntry> entry(double time) const override
    {
        const int frame = int(std::floor(std::max(time, 0.0) * 30 + 0.0001));
        return CameraMaskEntry{frame / 30.0, frame, 32 * 18, 32, 18};
    }
    std::optional<QByteArray> raster(const CameraMaskEntry& entry) const override
    {
        QByteArray bytes(32 * 18, char(0));
        for (int y = 0; y < 18; ++y)
            std::fill_n(bytes.data() + y * 32, 4 + entry.offset % 24, char(255));
        return bytes;
    }
};

FrameRequest request(const std::shared_ptr<const CameraFrameInstruction>& in, double at, bool withCamera)
{
    FrameRequest r{MediaTime::fromSeconds(at), in, {}};
    r.sourceFrames.insert(in->screenID, std::make_shared<const Image>(solid(320, 180, white)));
    if (withCamera) {
        // Each frame its own camera colour, so a frame drawn from another's picture shows.
        const uint8_t shade = uint8_t(int(at * 97) % 256);
        r.sourceFrames.insert(*in->cameraID, std::make_shared<const Image>(solid(320, 180, {255, shade, 0, 255})));
    }
    return r;
}

std::shared_ptr<CameraFrameInstruction> compositorInstruction(const CameraPlacement& placement, bool timeline)
{
    auto in = std::make_shared<CameraFrameInstruction>();
    in->screenID = 1;
    in->cameraID = 2;
    in->camera = placement;
    in->layers = std::make_shared<VideoCanvasLayers>();
    in->effects = std::make_shared<FrameEffects>(EditingProject(), std::nullopt,
                                                 QHash<QString, KeyboardPolicy::Layout>{});
    if (timeline)
        in->cameraTimeline =
            std::make_shared<const CameraTimeline>(placement, CursorTiming({}, MediaTimeRange::fromSeconds(0, 6)));
    return in;
}

} // namespace

TEST(AdvancedCameraFrame, TheCompositorTakesTheAdvancedPathWithATimelineAndACameraFrame)
{
    CameraPlacement placement = settled(Layout::split);
    placement.splitCameraOnLeft = true;
    const Compositor compositor(CompositorKind::rgbaPreview, QSize(320, 180));
    struct Case {
        const char* name;
        bool timeline;
        bool cameraFrame;
        Rgba8 left, right;
    };
    const QList<Case> cases{
        {"advanced: the camera on the left", true, true, red, white},
        {"no camera frame: the plain path, the screen alone", true, false, white, white},
        // Both paths take the split's halves from one place.
        {"no timeline: the plain path splits alike, camera on the left", false, true, red, white},
    };
    for (const Case& c : cases) {
        const auto in = compositorInstruction(placement, c.timeline);
        const Image frame = compositor.composeImage(request(in, 0, c.cameraFrame));
        EXPECT_EQ(frame.pixel(80, 90), c.left) << c.name;
        EXPECT_EQ(frame.pixel(240, 90), c.right) << c.name;
    }
}

TEST(AdvancedCameraFrame, FramesComposedInParallelEqualSerialOnes)
{
    // Every layout and both blends, with the room behind the person
    // replaced through the cached matte, composed once in order and once on
    // six threads.
    CameraPlacement placement = settled(Layout::pictureInPicture);
    placement.background = CameraPlacement::Background::virtual_;
    placement.scenes = QList<CameraScene>{change(1, Layout::split, Transition::morph),
                                          change(2, Layout::full, Transition::dissolve),
                                          change(3, Layout::cutout, Transition::morph),
                                          change(4, Layout::split, Transition::dissolve)};
    const auto in = compositorInstruction(placement, true);
    in->maskCache = std::make_shared<const GrowingPerson>();
    const Compositor compositor(CompositorKind::rgbaPreview, QSize(320, 180));
    QList<double> times;
    for (int i = 0; i < 50; ++i)
        times.append(i * 0.1);
    for (const double change : {1.0, 2.0, 3.0, 4.0})
        times.append({change - 0.1, change - 0.03, change + 0.03});

    std::vector<Image> serial;
    for (const double t : times)
        serial.push_back(compositor.composeImage(request(in, t, true)));
    std::vector<Image> parallel(times.size());
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (int n = 0; n < 6; ++n)
        threads.emplace_back([&] {
            for (int i = next++; i < times.size(); i = next++)
                parallel[i] = compositor.composeImage(request(in, times[i], true));
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int i = 0; i < times.size(); ++i) {
        bool same = true;
        for (int y = 0; y < 180 && same; ++y)
            same = std::memcmp(serial[i].row(y), parallel[i].row(y), 320 * 4) == 0;
        EXPECT_TRUE(same) << "frame at " << times[i] << " s";
    }
}

TEST(AdvancedCameraFrame, AnAvoidingCameraFollowsItsLayoutsPath)
{
    // Each path is at the bottom right at 0 s and at the top left from 1 s.
    SmartCameraPath moving;
    moving.step = 1;
    moving.points = {{333.6, 6.4}, {6.4, 133.6}};
    const QPoint topLeft(36, 36), bottomRight(363, 163);
    struct Case {
        const char* name;
        Layout layout;
        bool bubblePath, cutoutPath;
        Rgba8 camera;
        QPoint at1s;
    };
    const QList<Case> cases{
        {"the bubble on its path", Layout::pictureInPicture, true, false, red, topLeft},
        {"a bubble ignores the cut-out's path", Layout::pictureInPicture, false, true, red, bottomRight},
        {"the cut-out on its own path", Layout::cutout, false, true, personGreen, topLeft},
        {"a cut-out ignores the bubble's path", Layout::cutout, true, false, personGreen, bottomRight},
    };
    for (const Case& c : cases) {
        CameraPlacement placement = settled(c.layout);
        placement.smartFraming = CameraPlacement::SmartFraming::avoid;
        AdvancedFrame frame(placement);
        frame.timeline = std::make_shared<const CameraTimeline>(
            placement, CursorTiming({}, MediaTimeRange::fromSeconds(0, 20)),
            c.bubblePath ? std::optional(moving) : std::nullopt, c.cutoutPath ? std::optional(moving) : std::nullopt);
        FakeSources sources;
        const Image start = frame.draw(sources, 0);
        EXPECT_EQ(start.pixel(bottomRight.x(), bottomRight.y()), c.camera) << c.name;
        const Image later = frame.draw(sources, 1);
        EXPECT_EQ(later.pixel(c.at1s.x(), c.at1s.y()), c.camera) << c.name;
        const QPoint other = c.at1s == topLeft ? bottomRight : topLeft;
        EXPECT_EQ(later.pixel(other.x(), other.y()), white) << c.name;
    }
}

TEST(AdvancedCameraFrame, ACutoutAsksForThePersonsBoxAtItsTime)
{
    // The growing person's box widens entry by entry, so each time has its own.
    const CameraPlacement placement = settled(Layout::cutout);
    const CursorTiming timing({}, MediaTimeRange::fromSeconds(0, 20));
    AdvancedFrame frame(placement);
    const PersonFraming framing(GrowingPerson(), timing);
    frame.timeline = std::make_shared<const CameraTimeline>(placement, timing, std::nullopt, std::nullopt, framing);
    for (const double at : {0.0, 0.5, 1.37}) {
        FakeSources sources;
        frame.draw(sources, at);
        EXPECT_EQ(sources.askedBox, framing.box(at)) << at << " s";
    }
    EXPECT_NE(framing.box(0), framing.box(1.37));
}
