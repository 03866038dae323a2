#include "camera/render/CameraMatting.h"
#include "camera/render/PersonMask.h"
#include "camera/render/VideoCanvasLayers.h"
#include "camera/types/CameraMaskCache.h"
#include "camera/types/CameraMatteSequence.h"
#include "composition/CameraFrameInstruction.h"
#include "render/raster/Compositing.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using namespace vido;

TEST(PersonMask, DownscaleForBubble)
{
    struct Case {
        QSize size;
        double side;
        QSize expected;
    };
    const QList<Case> cases{
        {{1280, 720}, 400, {889, 500} /* factor 500 / 720 */},
        {{1280, 720}, 100, {455, 256} /* at least 256 */},
        {{400, 300}, 300, {400, 300} /* never enlarged */},
        {{640, 360}, 288, {640, 360} /* factor exactly 1 */},
        {{0, 0}, 100, {0, 0}},
    };
    for (const Case& c : cases) {
        Image image(c.size.width(), c.size.height(), Image::Contents::Transparent);
        EXPECT_EQ(PersonMask::downscaleForBubble(image, c.side).rect().size(), c.expected) << c.side;
    }
}

TEST(PersonMask, RefineTrimsAndFeathersAtTheCameraSize)
{
    // Camera 720 × 720: one unit is one pixel. The mask is the left half.
    Image camera(720, 720);
    fill(camera.view(), {128, 128, 128, 255});
    Image mask(90, 90, Image::Contents::Transparent);
    fill(mask.view(QRect(0, 0, 45, 90)), {255, 255, 255, 255});
    const auto edge = [](const Image& m) {
        int x = 0;
        while (x < m.width() && m.pixel(x, 360).a > 127)
            ++x;
        return x;
    };
    const Image plain = PersonMask::refine(mask, camera, 0, 0);
    ASSERT_EQ(plain.rect().size(), QSize(720, 720));
    EXPECT_NEAR(edge(plain), 360, 4);
    const Image trimmed = PersonMask::refine(mask, camera, 5, 0);
    EXPECT_NEAR(edge(trimmed), edge(plain) - 5, 1);
    const Image feathered = PersonMask::refine(mask, camera, 0, std::nan(""));
    // Feathered by 5: the edge is soft over several pixels.
    EXPECT_GT(feathered.pixel(edge(plain) + 3, 360).a, 5);
    EXPECT_LT(feathered.pixel(edge(plain) - 3, 360).a, 250);

    Image background(720, 720);
    fill(background.view(), {0, 0, 255, 255});
    const Image blended = PersonMask::blendThroughMask(camera, std::move(background), plain);
    EXPECT_EQ(blended.pixel(100, 360), (Rgba8{128, 128, 128, 255}));
    EXPECT_EQ(blended.pixel(600, 360), (Rgba8{0, 0, 255, 255}));
}

TEST(PersonMask, TrimAndFeatherLookTheSameWhereverTheEdgeFalls)
{
    // The edge work is done in pieces near the edge; moved along, the edge
    // keeps its profile, on a piece's border (352) or inside one (369).
    Image camera(720, 720);
    fill(camera.view(), {128, 128, 128, 255});
    const auto profile = [&](int edge) {
        Image mask(720, 720, Image::Contents::Transparent);
        fill(mask.view(QRect(0, 0, edge, 720)), {255, 255, 255, 255});
        const Image refined = PersonMask::refine(mask, camera, 5, 5);
        std::vector<int> values;
        for (int x = edge - 40; x < edge + 40; ++x)
            values.push_back(refined.pixel(x, 300).a);
        return values;
    };
    const std::vector<int> onBorder = profile(352);
    EXPECT_EQ(onBorder.front(), 255);
    EXPECT_EQ(onBorder.back(), 0);
    for (const int edge : {369, 384 + 31})
        EXPECT_EQ(profile(edge), onBorder) << edge;
}

TEST(PersonMask, BlendRefinedEqualsBlendingTheRefinedMask)
{
    // A textured camera, a mask with a person, a half-transparent block (tiles
    // of one value between in and out) and an edge off the tile grid.
    Image camera(400, 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            camera.pixel(x, y) = {uint8_t(x * 7), uint8_t(y * 3), uint8_t((x ^ y) & 255), 255};
    Image mask(100, 75, Image::Contents::Transparent);
    fill(mask.view(QRect(37, 10, 29, 65)), {255, 255, 255, 255});
    fill(mask.view(QRect(0, 0, 20, 75)), {128, 128, 128, 128});
    Image background(400, 300);
    fill(background.view(), {0, 0, 255, 255});
    for (const auto& [trim, feather] : {std::pair{0.0, 0.0}, std::pair{0.8, 1.5}, std::pair{5.0, 5.0}}) {
        const Image expected =
            PersonMask::blendThroughMask(camera, background.clone(), PersonMask::refine(mask, camera, trim, feather));
        const Image blended = PersonMask::blendRefined(mask, camera, background.clone(), trim, feather);
        ASSERT_EQ(blended.rect(), expected.rect());
        for (int y = 0; y < 300; ++y)
            ASSERT_EQ(std::memcmp(blended.row(y), expected.row(y), 400 * 4), 0) << trim << " row " << y;
    }
}

TEST(PersonMask, OrientMirrors)
{
    Image image(3, 1);
    image.pixel(0, 0) = {1, 0, 0, 255};
    image.pixel(1, 0) = {2, 0, 0, 255};
    image.pixel(2, 0) = {3, 0, 0, 255};
    EXPECT_EQ(PersonMask::orientCameraImage(image, true).pixel(0, 0).r, 3);
    EXPECT_EQ(PersonMask::orientCameraImage(image, false).pixel(0, 0).r, 1);
}

namespace {

// Entries at 1 s and 2 s, each valid for 0.15 s, both with the same raster;
// counts the rasters read.
class CountingCache : public CameraMaskCache {
public:
    CountingCache(QByteArray bytes, int width, int height, QString key = QStringLiteral("k"))
        : bytes_(std::move(bytes)), width_(width), height_(height), key_(std::move(key)) { }
    QString key() const override { return key_; }
    std::optional<CameraMaskEntry> entry(double time) const override
    {
        for (const double at : {1.0, 2.0})
            if (time >= at && time <= at + 0.15)
                return CameraMaskEntry{at, int64_t(at) * 100, bytes_.size(), width_, height_};
        return std::nullopt;
    }
    std::optional<QByteArray> raster(const CameraMaskEntry&) const override
    {
        ++reads;
        return bytes_;
    }
    mutable int reads = 0;

private:
    QByteArray bytes_;
    int width_, height_;
    QString key_;
};

// The left half of a width × height raster is the person.
QByteArray leftHalf(int width, int height)
{
    QByteArray bytes(width * height, char(0));
    for (int y = 0; y < height; ++y)
        std::fill_n(bytes.data() + y * width, width / 2, char(255));
    return bytes;
}

class BlueBackdrop : public VideoCanvasLayers {
public:
    Image virtualBackdrop(const CameraFrameInstruction&, QSize extent) const override
    {
        Image blue(extent.width(), extent.height());
        fill(blue.view(), {0, 0, 255, 255});
        return blue;
    }
};

// A live matte that counts its frames and finds the whole picture a person.
class WholePerson : public CameraMatteSequence {
public:
    std::shared_ptr<const Image> frame(const Image& camera, const CameraMatte&, const CameraFrameInstruction*, double,
                                       double, double) override
    {
        ++frames;
        auto mask = std::make_shared<Image>(camera.width(), camera.height());
        fill(mask->view(), {255, 255, 255, 255});
        return mask;
    }
    int frames = 0;
};

} // namespace

TEST(CameraMaskCache, MaskImageFromTheRaster)
{
    const CountingCache cache(QByteArray("\x00\x80\xff\xff\x00\x10", 6), 3, 2);
    const std::optional<Image> mask = cache.maskImage(1.0);
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->width(), 3);
    EXPECT_EQ(mask->height(), 2);
    EXPECT_EQ(mask->pixel(1, 0), (Rgba8{128, 128, 128, 128}));
    EXPECT_EQ(mask->pixel(0, 1), (Rgba8{255, 255, 255, 255}));
    EXPECT_FALSE(cache.maskImage(0.5)) << "no entry";
    EXPECT_FALSE(CountingCache(QByteArray(5, char(255)), 3, 2).maskImage(1.0)) << "a byte short";
}

TEST(CameraMatting, BackgroundByPlacementCacheAndLiveMatte)
{
    using Background = CameraPlacement::Background;
    const Rgba8 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    auto camera = std::make_shared<Image>(64, 36);
    fill(camera->view(), red);
    const std::shared_ptr<const Image> picture = camera;
    const BlueBackdrop layers;
    const auto cache = std::make_shared<const CountingCache>(leftHalf(16, 9), 16, 9, QStringLiteral("matting"));

    struct Case {
        const char* name;
        std::optional<Background> background;
        bool withCache;
        bool exportOnly;
        double sourceTime;
        Rgba8 left, right; // what shows at the camera's left and right edges
        int liveFrames;
    };
    const QList<Case> cases{
        {"no background: the picture unchanged", std::nullopt, true, false, 1.0, red, red, 0},
        {"original: the picture unchanged", Background::original, true, false, 1.0, red, red, 0},
        {"virtual with the cached mask", Background::virtual_, true, false, 1.0, red, blue, 0},
        {"virtual, no mask at this time: the backdrop alone", Background::virtual_, true, false, 1.5, blue, blue, 0},
        {"an export without a cache never mattes live", Background::virtual_, false, true, 1.0, blue, blue, 0},
        {"the preview without a cache mattes live", Background::virtual_, false, false, 1.0, red, red, 1},
    };
    for (const Case& c : cases) {
        CameraFrameInstruction in;
        in.camera = CameraPlacement();
        in.camera->background = c.background;
        in.camera->matte = CameraMatte{CameraMatte::Quality::balanced, 0, 0};
        in.exportOnly = c.exportOnly;
        if (c.withCache)
            in.maskCache = cache;
        WholePerson live;
        const auto out = CameraMatting::matteBackground(picture, in, 0, c.sourceTime, layers, &live);
        ASSERT_TRUE(out) << c.name;
        if (!c.background || *c.background == Background::original) {
            EXPECT_EQ(out, picture) << c.name;
        }
        EXPECT_EQ(out->pixel(2, 18), c.left) << c.name;
        EXPECT_EQ(out->pixel(61, 18), c.right) << c.name;
        EXPECT_EQ(live.frames, c.liveFrames) << c.name;
    }

    // Blur: the backdrop is the picture blurred (a white left half bleeds over the middle).
    fill(camera->view(QRect(0, 0, 32, 36)), {255, 255, 255, 255});
    CameraFrameInstruction blurred;
    blurred.camera = CameraPlacement();
    blurred.camera->background = Background::blur;
    blurred.exportOnly = true;
    const auto out = CameraMatting::matteBackground(picture, blurred, 0, 0, layers, nullptr);
    EXPECT_GT(out->pixel(32, 18).g, 40);
    EXPECT_LT(out->pixel(31, 18).g, 250);
}

TEST(CameraMatting, ConsecutiveFramesOnOneEntryDecodeItOnce)
{
    const CountingCache first(leftHalf(4, 2), 4, 2, QStringLiteral("first"));
    ASSERT_TRUE(CameraMatting::cachedMatte(first, 1.0));
    ASSERT_TRUE(CameraMatting::cachedMatte(first, 1.1));
    EXPECT_EQ(first.reads, 1);
    CameraMatting::cachedMatte(first, 2.0);
    EXPECT_EQ(first.reads, 2) << "another entry";
    EXPECT_FALSE(CameraMatting::cachedMatte(first, 3.0));
    EXPECT_EQ(first.reads, 2) << "no entry, nothing read";
    // Another cache at the same offset is decoded anew.
    const CountingCache second(leftHalf(4, 2), 4, 2, QStringLiteral("second"));
    CameraMatting::cachedMatte(second, 2.0);
    EXPECT_EQ(second.reads, 1);
}

TEST(CameraMatting, SubjectFromTheCachedMatte)
{
    // A 1280 × 720 camera, red with a green left quarter, whose cached
    // person is its left half; bubble side 100 makes it 455 × 256.
    auto camera = std::make_shared<Image>(1280, 720);
    fill(camera->view(), {255, 0, 0, 255});
    fill(camera->view(QRect(0, 0, 320, 720)), {0, 255, 0, 255});
    const auto cache = std::make_shared<const CountingCache>(leftHalf(32, 18), 32, 18, QStringLiteral("subject"));
    CameraFrameInstruction in;
    in.camera = CameraPlacement();
    in.camera->matte = CameraMatte{CameraMatte::Quality::balanced, 0, 0};
    // The person's box: the left half, its middle half of the height.
    const QRectF box(0, 0.25, 0.5, 0.5);
    EXPECT_FALSE(CameraMatting::subject(camera, in, 100.0, 1.0, box)) << "no cache";
    in.maskCache = cache;
    EXPECT_FALSE(CameraMatting::subject(camera, in, 100.0, 1.5, box)) << "no mask at this time";

    for (const bool mirrored : {false, true}) {
        in.camera->mirrored = mirrored;
        const auto subject = CameraMatting::subject(camera, in, 100.0, 1.0, box);
        ASSERT_TRUE(subject);
        EXPECT_EQ(subject->image->rect().size(), QSize(455, 256));
        EXPECT_EQ(subject->mask->rect().size(), QSize(455, 256));
        // The box in the reduced picture's pixels, turned with it.
        EXPECT_EQ(subject->bounds, QRectF(mirrored ? 227.5 : 0, 64, 227.5, 128));
        // Image and mask turn together: the person stays on the green side.
        const int personSide = mirrored ? 450 : 4;
        EXPECT_EQ(subject->image->pixel(personSide, 128).g, 255);
        EXPECT_EQ(subject->mask->pixel(personSide, 128).a, 255);
        EXPECT_EQ(subject->mask->pixel(454 - personSide, 128).a, 0);
    }
    EXPECT_EQ(cache->reads, 1) << "one entry, decoded once";
}

TEST(CameraMatting, OneCameraPictureIsCutOutOnce)
{
    // Serials tell the renderer which subjects share their pixels: the same
    // picture object on the same entry, not a copy of it nor another entry.
    auto camera = std::make_shared<Image>(320, 180);
    fill(camera->view(), {255, 0, 0, 255});
    const auto cache = std::make_shared<const CountingCache>(leftHalf(32, 18), 32, 18, QStringLiteral("once"));
    CameraFrameInstruction in;
    in.camera = CameraPlacement();
    in.maskCache = cache;
    const QRectF box(0, 0, 1, 1);
    const auto first = CameraMatting::subject(camera, in, std::nullopt, 1.0, box);
    ASSERT_TRUE(first);
    EXPECT_NE(first->serial, 0u);
    const auto again = CameraMatting::subject(camera, in, std::nullopt, 1.1, QRectF(0, 0, 0.5, 1));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->serial, first->serial);
    EXPECT_EQ(again->bounds, QRectF(0, 0, 160, 180)) << "the box of this frame";
    EXPECT_EQ(again->mask, first->mask) << "shared, not copied";
    const auto copy = std::make_shared<const Image>(camera->clone());
    EXPECT_NE(CameraMatting::subject(copy, in, std::nullopt, 1.0, box)->serial, first->serial);
    EXPECT_NE(CameraMatting::subject(camera, in, std::nullopt, 2.0, box)->serial, first->serial) << "another entry";
    in.camera->mirrored = true;
    EXPECT_NE(CameraMatting::subject(camera, in, std::nullopt, 1.0, box)->serial, first->serial);
}
