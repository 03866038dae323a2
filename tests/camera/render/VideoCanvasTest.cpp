#include "base/Error.h"
#include "camera/render/LayerCache.h"
#include "camera/render/VideoCanvas.h"
#include "camera/render/VideoCanvasLayers.h"
#include "composition/CameraFrameInstruction.h"
#include "composition/Compositor.h"
#include "model/EditingProject.h"
#include "render/effects/FrameEffects.h"
#include "CanvasPixels.h"
#include "render/raster/Compositing.h"
#include "render/raster/Masks.h"
#include "render/raster/Resampler.h"

#include <QBuffer>
#include <QImage>
#include <functional>

using namespace vido;
using namespace vido::test;
using Backdrop = VideoFraming::Backdrop;

namespace {

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray plainPicture(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return png(image);
}

constexpr Rgba8 backdropGrey{60, 60, 60, 255};

} // namespace

TEST(VideoCanvas, BackdropsByTheirCorners)
{
    // Pixel rows run downwards: (0, 99) is the bottom-left corner, (199, 0) the top-right.
    const Image picture = solid(10, 10, {0, 200, 0, 255});
    struct Case {
        const char* name;
        Backdrop backdrop;
        const Image* custom;
        Rgba8 bottomLeft, topRight, topLeft, bottomRight;
    };
    const QList<Case> cases{
        {"black", Backdrop::black, nullptr, {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}},
        {"slate", Backdrop::slate, nullptr, {41, 51, 67, 255}, {41, 51, 67, 255}, {41, 51, 67, 255}, {41, 51, 67, 255}},
        {"violet from the bottom left to the top right", Backdrop::violet, nullptr, {39, 27, 104, 255},
         {142, 102, 230, 255}, {60, 42, 130, 255}, {121, 87, 204, 255}},
        {"sunset", Backdrop::sunset, nullptr, {81, 32, 87, 255}, {246, 135, 88, 255}, {114, 53, 87, 255},
         {213, 114, 88, 255}},
        // Each glow reaches 0.72 × 200 = 144 px; the other corners are 99.5 px from one of them.
        {"nebula glows from the top left and the bottom right", Backdrop::nebula, nullptr, {28, 35, 67, 255},
         {56, 33, 57, 255}, {46, 63, 126, 255}, {138, 59, 94, 255}},
        {"a picture fills the canvas", Backdrop::image, &picture, {0, 200, 0, 255}, {0, 200, 0, 255},
         {0, 200, 0, 255}, {0, 200, 0, 255}},
        {"a picture backdrop without a picture is black", Backdrop::image, nullptr, {0, 0, 0, 255},
         {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        const Image canvas = VideoCanvas::backdrop(c.backdrop, c.custom, {200, 100});
        EXPECT_TRUE(near(canvas.pixel(0, 99), c.bottomLeft, 3)) << c.name << " bottom left";
        EXPECT_TRUE(near(canvas.pixel(199, 0), c.topRight, 3)) << c.name << " top right";
        EXPECT_TRUE(near(canvas.pixel(0, 0), c.topLeft, 3)) << c.name << " top left";
        EXPECT_TRUE(near(canvas.pixel(199, 99), c.bottomRight, 3)) << c.name << " bottom right";
    }
}

TEST(VideoCanvas, DeviceScreenRect)
{
    const QRectF rect(0, 0, 1000, 2000);
    EXPECT_EQ(VideoCanvas::screenRect(VideoFraming::Device::phone, rect), QRectF(32, 32, 936, 1936));
    EXPECT_EQ(VideoCanvas::screenRect(VideoFraming::Device::tablet, rect), QRectF(46, 46, 908, 1908));
    EXPECT_EQ(VideoCanvas::screenRect(VideoFraming::Device::none, rect), rect);
    EXPECT_EQ(VideoCanvas::screenRect(std::nullopt, rect), rect);
}

TEST(VideoCanvas, FramedImageCornersAndShadow)
{
    // A 400 × 200 white picture into a 200 × 200 square at (50, 50) of a
    // 300 × 300 canvas: fitted by width, 200 × 100, centred at y 100…200.
    const Image picture = solid(400, 200, white);
    const auto framed = [&](double corners, double shadow) {
        Image canvas = solid(300, 300, backdropGrey);
        VideoCanvas::framedImage(canvas.view(), picture.view(), {50, 50, 200, 200}, corners, shadow);
        return canvas;
    };
    const Image plain = framed(0, 0);
    // Pixel rows: the fitted picture covers rows 100…199 and columns 50…249.
    EXPECT_EQ(plain.pixel(50, 100), white) << "square corner";
    EXPECT_EQ(plain.pixel(249, 199), white);
    EXPECT_EQ(plain.pixel(150, 99), backdropGrey) << "above the fitted picture";
    EXPECT_EQ(plain.pixel(150, 200), backdropGrey) << "below it";
    EXPECT_EQ(plain.pixel(49, 150), backdropGrey);

    struct Case {
        const char* name;
        double corners;
        bool cornerCut;
    };
    const QList<Case> corners{{"no corners", 0, false}, {"negative is none", -0.1, false}, {"0.12", 0.12, true},
                              {"0.3 counts as 0.12", 0.3, true}};
    for (const Case& c : corners) {
        const Image canvas = framed(c.corners, 0);
        EXPECT_EQ(canvas.pixel(51, 101) == backdropGrey, c.cornerCut) << c.name;
        EXPECT_EQ(canvas.pixel(150, 150), white) << c.name;
    }
    EXPECT_TRUE(sameImage(framed(0.3, 0), framed(0.12, 0)));
    // Radius 0.12 × 100 = 12: a point 2.5 px in along both edges lies outside the arc.
    EXPECT_EQ(framed(0.12, 0).pixel(52, 102), backdropGrey);
    EXPECT_EQ(framed(0.12, 0).pixel(58, 108), white);

    // The shadow falls below (larger rows), at most at alpha 0.9.
    const Image shaded = framed(0, 0.5);
    EXPECT_LT(shaded.pixel(150, 201).r, backdropGrey.r - 10);
    EXPECT_EQ(shaded.pixel(150, 150), white);
    EXPECT_TRUE(sameImage(framed(0, 1.5), framed(0, 0.9)));
    EXPECT_TRUE(sameImage(framed(0, -1), plain));
}

// A wide shadow is drawn at a reduction and enlarged: it stays within three
// levels (of 204) of the shadow drawn at full size, for square and rounded
// corners, with odd layer sizes the reduction does not divide.
TEST(VideoCanvas, AWideShadowDrawnReducedMatchesTheFullSizeOne)
{
    for (const double radius : {0.0, 80.0}) {
        const QRectF rect(151.5, 140.25, 600, 401); // y-up; a blur of 14 px, reduced by 4
        Image reduced(903, 701, Image::Contents::Transparent);
        Image full(903, 701, Image::Contents::Transparent);
        VideoCanvas::shadowInto(reduced.view(), rect, radius, 0.8);
        shapeShadow(full.view(), VideoCanvas::toPixels(rect, 701), radius, 0.8);
        int worst = 0;
        for (int y = 0; y < 701; ++y)
            for (int x = 0; x < 903; ++x)
                worst = std::max(worst, std::abs(reduced.pixel(x, y).a - full.pixel(x, y).a));
        EXPECT_LE(worst, 3) << "radius " << radius;
        EXPECT_EQ(reduced.pixel(450, 350), full.pixel(450, 350));
    }
}

// A rounded fill or picture makes its mask only along the outline: the same
// pixels as one mask over the whole shape, from square corners to a circle,
// at fractional places, and cut by the canvas edge.
TEST(VideoCanvas, ARoundedFillEqualsOneBlendThroughTheWholeMask)
{
    const Rgba8 ring{240, 240, 245, 255};
    for (const double radius : {0.0, 0.4, 9.3, 40.0, 500.0, -3.0})
        for (const QRectF& rect : {QRectF(10.25, 12.5, 80.5, 61.75), QRectF(-20.5, 30.3, 70, 90)}) {
            Image filled = solid(100, 100, backdropGrey);
            VideoCanvas::fillRounded(filled.view(), rect, radius, ring);
            Image reference = solid(100, 100, backdropGrey);
            const QRect area = VideoCanvas::toPixels(rect, 100).toAlignedRect() & reference.rect();
            Image mask(area.width(), area.height());
            roundedRectMask(mask.view(), VideoCanvas::toPixels(rect, 100).translated(-area.topLeft()), radius);
            blendWithMask(solid(area.width(), area.height(), ring).view(), mask.view(), reference.view(area));
            EXPECT_TRUE(sameImage(filled, reference)) << "radius " << radius << " at x " << rect.x();
            // A picture of that colour drawn rounded takes the same mask.
            if (!(radius > 0))
                continue;
            Image drawn = solid(100, 100, backdropGrey);
            VideoCanvas::drawRounded(drawn.view(), solid(37, 23, ring).view(), rect, radius);
            EXPECT_TRUE(sameImage(drawn, reference)) << "drawn, radius " << radius << " at x " << rect.x();
            // A picture with rows and columns of its own lands where it is
            // stretched to, however the rows are split among the threads,
            // through a kept mask or one made along the outline.
            Image stripes(37, 23);
            for (int y = 0; y < 23; ++y)
                for (int x = 0; x < 37; ++x)
                    stripes.pixel(x, y) = {uint8_t(x * 7), uint8_t(y * 11), uint8_t((x + y) % 2 * 255), 255};
            const QRectF local = VideoCanvas::toPixels(rect, 100).translated(-area.topLeft());
            Image stretched(area.width(), area.height());
            resample(stripes.view(), stretched.view(),
                     ScaleTranslate{local.width() / 37, local.height() / 23, local.x(), local.y()}, EdgeMode::Clamp);
            Image expected = solid(100, 100, backdropGrey);
            blendWithMask(stretched.view(), mask.view(), expected.view(area));
            for (const auto outline : {VideoCanvas::Outline::kept, VideoCanvas::Outline::changing}) {
                Image pictured = solid(100, 100, backdropGrey);
                VideoCanvas::drawRounded(pictured.view(), stripes.view(), rect, radius, false, outline);
                EXPECT_TRUE(sameImage(pictured, expected))
                    << "striped, radius " << radius << " at x " << rect.x() << ", outline " << int(outline);
            }
        }
}

TEST(VideoCanvas, PhoneBodyAroundItsScreen)
{
    // The fitted 900 × 1800 screen: bezel 28.8, body radius 108, rim inset
    // 5.76, screen corner radius 79.2.
    Image canvas = solid(1000, 2000, backdropGrey);
    const Image screen = solid(900, 1800, white);
    VideoCanvas::deviceFrame(canvas.view(), screen.view(), VideoFraming::Device::phone, {50, 100, 900, 1800}, 0);
    // Columns: body from 21.2, rim from 26.96, screen from 50. Row 1000 is mid-height.
    EXPECT_EQ(canvas.pixel(19, 1000), backdropGrey);
    EXPECT_TRUE(near(canvas.pixel(23, 1000), {116, 121, 133, 255}, 1)) << "body";
    EXPECT_TRUE(near(canvas.pixel(35, 1000), {18, 20, 25, 255}, 1)) << "inner rim";
    EXPECT_EQ(canvas.pixel(55, 1000), white);
    // Body (108), rim (102.24) and screen (79.2) corners share one centre,
    // (129.2, 179.2): 95.7 px from it on the diagonal is rim, 112 px is outside all.
    EXPECT_TRUE(near(canvas.pixel(61, 111), {18, 20, 25, 255}, 1));
    EXPECT_EQ(canvas.pixel(50, 100), backdropGrey);
    EXPECT_EQ(canvas.pixel(50 + 60, 100 + 60), white);
    // The body's corner (radius 108) leaves the backdrop at its very corner.
    EXPECT_EQ(canvas.pixel(23, 73), backdropGrey);
}

TEST(VideoCanvas, AspectFillCoversAndCrops)
{
    // A picture 2:1, left half red, right half blue, filled into a square:
    // the middle shows both halves and nothing of the backdrop.
    Image picture = solid(200, 100, red);
    fill(picture.view(QRect(100, 0, 100, 100)), {0, 0, 255, 255});
    Image canvas = solid(300, 300, backdropGrey);
    VideoCanvas::aspectFill(canvas.view(), picture.view(), {100, 100, 100, 100});
    EXPECT_EQ(canvas.pixel(101, 101), red);
    EXPECT_EQ(canvas.pixel(198, 198), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(canvas.pixel(99, 150), backdropGrey);
    EXPECT_EQ(canvas.pixel(200, 150), backdropGrey);
    // An opaque picture sampled straight onto the canvas, at a fractional place: the same pixels.
    for (const bool mirrored : {false, true}) {
        Image blended = solid(300, 300, backdropGrey);
        Image straight = solid(300, 300, backdropGrey);
        VideoCanvas::aspectFill(blended.view(), picture.view(), {100.5, 80.25, 90.5, 120}, mirrored);
        VideoCanvas::aspectFill(straight.view(), picture.view(), {100.5, 80.25, 90.5, 120}, mirrored, true);
        EXPECT_TRUE(sameImage(blended, straight)) << "mirrored " << mirrored;
    }
}

TEST(VideoCanvasLayers, StoredFramingIsDrawn)
{
    // The seam as the compositor calls it: a picture backdrop, a padded
    // screen with rounded corners, and the logo at the top left.
    CameraFrameInstruction in;
    in.framing.backdrop = Backdrop::image;
    in.framing.image = plainPicture(40, 20, QColor(0, 0, 200));
    in.framing.corners = 0.1;
    in.framing.logo = plainPicture(40, 20, QColor(255, 0, 0));
    const VideoCanvasLayers layers;
    Image canvas(400, 200);
    layers.drawBackdrop(canvas.view(), in);
    EXPECT_TRUE(near(canvas.pixel(200, 100), {0, 0, 200, 255}));

    const Image screen = solid(200, 100, white);
    const QRectF rect = layers.screenRect({100, 50, 200, 100}, in.framing);
    layers.placeScreen(canvas.view(), screen.view(), rect, in.framing);
    EXPECT_EQ(canvas.pixel(200, 100), white);
    EXPECT_TRUE(near(canvas.pixel(101, 51), {0, 0, 200, 255})) << "the screen's rounded corner";

    // m = 200: the logo box is 36 × 20 at (5, 5) from the top left; the
    // 2:1 logo is 36 × 18 in it.
    layers.drawLogo(canvas.view(), in);
    EXPECT_TRUE(near(canvas.pixel(23, 15), red));
    EXPECT_TRUE(near(canvas.pixel(23, 3), {0, 0, 200, 255}));
    EXPECT_TRUE(near(canvas.pixel(45, 15), {0, 0, 200, 255}));

    // Another picture in the same document is drawn anew, not from the cache.
    in.framing.image = plainPicture(40, 20, QColor(0, 150, 0));
    layers.drawBackdrop(canvas.view(), in);
    EXPECT_TRUE(near(canvas.pixel(200, 100), {0, 150, 0, 255}));
    // The same bytes brought anew (a rebuilt plan) are the decoded picture already held.
    const QByteArray copy(in.framing.image->constData(), in.framing.image->size());
    EXPECT_NE(copy.constData(), in.framing.image->constData());
    EXPECT_EQ(LayerCache::pictureKey(copy), LayerCache::pictureKey(*in.framing.image));
    EXPECT_EQ(LayerCache::picture(copy, {400, 200}), LayerCache::picture(*in.framing.image, {400, 200}));

    // A picture that cannot be read says so instead of drawing black.
    const struct {
        const char* name;
        std::function<void(CameraFrameInstruction&)> damage;
        std::function<void(const VideoCanvasLayers&, CameraFrameInstruction&, ImageView)> draw;
        QString problem;
    } unreadable[] = {
        {"backdrop", [](CameraFrameInstruction& i) { i.framing.image = QByteArray("kein Bild"); },
         [](const VideoCanvasLayers& l, CameraFrameInstruction& i, ImageView c) { l.drawBackdrop(c, i); },
         "Das Hintergrundbild lässt sich nicht lesen."},
        {"logo", [](CameraFrameInstruction& i) { i.framing.logo = QByteArray("kein Logo"); },
         [](const VideoCanvasLayers& l, CameraFrameInstruction& i, ImageView c) { l.drawLogo(c, i); },
         "Das Logo lässt sich nicht lesen."},
        {"camera backdrop",
         [](CameraFrameInstruction& i) {
             i.camera = CameraPlacement();
             i.camera->virtualBackdrop = VirtualCameraBackdrop{.style = VirtualCameraBackdrop::Style::image,
                                                               .image = QByteArray("kein Kamerabild")};
         },
         [](const VideoCanvasLayers& l, CameraFrameInstruction& i, ImageView) { l.virtualBackdrop(i, {64, 36}); },
         "Das Hintergrundbild der Kamera lässt sich nicht lesen."},
    };
    for (const auto& c : unreadable) {
        SCOPED_TRACE(c.name);
        CameraFrameInstruction damaged = in;
        c.damage(damaged);
        try {
            c.draw(layers, damaged, canvas.view());
            ADD_FAILURE() << "drawn without a word";
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), c.problem);
        }
    }
}

TEST(VideoCanvasLayers, AnUnreadableLogoLeavesThePreviewWithoutItAndAnExportSaysSo)
{
    auto in = std::make_shared<CameraFrameInstruction>();
    in->screenID = 1;
    in->layers = std::make_shared<VideoCanvasLayers>();
    in->effects = std::make_shared<FrameEffects>(EditingProject(), std::nullopt, QHash<QString, KeyboardPolicy::Layout>{});
    FrameRequest request{MediaTime::fromSeconds(1), in, {}};
    request.sourceFrames.insert(1, std::make_shared<const Image>(solid(320, 180, {0, 0, 200, 255})));
    const Compositor preview(CompositorKind::rgbaPreview, QSize(320, 180));
    const Image withoutLogo = preview.composeImage(request);
    in->framing.logo = QByteArray("kein Logo");
    EXPECT_TRUE(sameImage(preview.composeImage(request), withoutLogo));
    const Compositor exporting(CompositorKind::yuvExport, QSize(320, 180));
    try {
        exporting.composeImage(request);
        ADD_FAILURE() << "exported without a word";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "Das Logo lässt sich nicht lesen.");
    }
}

TEST(VideoCanvasLayers, LargePicturesAreReadAtTheSizeTheCanvasNeeds)
{
    // A 2:1 picture covers a 100 × 100 canvas at 200 × 100.
    const QByteArray wide = plainPicture(4000, 2000, QColor(0, 0, 200));
    const auto read = LayerCache::picture(wide, {100, 100});
    ASSERT_TRUE(read);
    EXPECT_EQ(QSize(read->image.width(), read->image.height()), QSize(200, 100));
    // One no larger than the canvas stays as it is.
    const auto small = LayerCache::picture(plainPicture(40, 20, QColor(0, 0, 200)), {400, 200});
    ASSERT_TRUE(small);
    EXPECT_EQ(QSize(small->image.width(), small->image.height()), QSize(40, 20));
}

TEST(VideoCanvasLayers, DevicesInsetTheScreen)
{
    VideoFraming framing;
    framing.device = VideoFraming::Device::tablet;
    EXPECT_EQ(VideoCanvasLayers().screenRect({0, 0, 1000, 2000}, framing), QRectF(46, 46, 908, 1908));
}

TEST(VideoCanvasLayers, CameraByLayout)
{
    using Layout = CameraPlacement::Layout;
    CameraFrameInstruction in;
    in.camera = CameraPlacement();
    const Image camera = solid(200, 100, red);
    const Rgba8 blue{0, 0, 200, 255};
    const VideoCanvasLayers layers;
    const auto draw = [&](Layout layout, std::optional<QRectF> half, std::optional<QPointF> pointer,
                          std::optional<QRectF>* bubble = nullptr) {
        Image canvas = solid(400, 200, blue);
        const auto drawn = layers.drawCamera(canvas.view(), camera.view(), in, layout, half, std::nullopt, pointer);
        if (bubble)
            *bubble = drawn;
        return canvas;
    };

    const Image full = draw(Layout::full, std::nullopt, std::nullopt);
    EXPECT_EQ(full.pixel(0, 0), red);
    EXPECT_EQ(full.pixel(399, 199), red);

    // The right half (y-up) gets the camera fitted: 200 × 100, rows 50…149.
    const Image split = draw(Layout::split, QRectF(200, 0, 200, 200), std::nullopt);
    EXPECT_EQ(split.pixel(300, 100), red);
    EXPECT_EQ(split.pixel(300, 20), blue);
    EXPECT_EQ(split.pixel(100, 100), blue);

    const Image cutout = draw(Layout::cutout, std::nullopt, std::nullopt);
    EXPECT_EQ(cutout.pixel(370, 170), blue) << "the plain path draws no cut-out";

    // With the pointer on it the bubble is drawn small, but the keystroke
    // overlay is told the settled one: side min(0.15 × 400, 0.7 × 200) = 60.
    std::optional<QRectF> bubble;
    const QPointF centre(400 - 6.4 - 30, 6.4 + 30);
    const Image shrunk = draw(Layout::pictureInPicture, std::nullopt, centre, &bubble);
    ASSERT_TRUE(bubble);
    EXPECT_DOUBLE_EQ(bubble->width(), 60);
    EXPECT_EQ(shrunk.pixel(370, 200 - 37), blue) << "the settled centre is uncovered";
    EXPECT_EQ(shrunk.pixel(383, 200 - 17), red) << "the small bubble's centre";
}

TEST(VideoCanvasLayers, MirroringFlipsEveryLayoutInItsOwnMap)
{
    using Layout = CameraPlacement::Layout;
    // The camera's left half is green, its right half red.
    Image camera = solid(200, 100, red);
    fill(camera.view(QRect(0, 0, 100, 100)), {0, 255, 0, 255});
    const VideoCanvasLayers layers;
    struct Case {
        const char* name;
        Layout layout;
        std::optional<QRectF> half;
        QPoint leftPart; // a pixel left of the drawn camera's middle
    };
    const QList<Case> cases{
        {"full", Layout::full, std::nullopt, {10, 100}},
        {"split", Layout::split, QRectF(200, 0, 200, 200), {210, 100}},
        {"bubble", Layout::pictureInPicture, std::nullopt, {340, 200 - 36}},
    };
    for (const Case& c : cases)
        for (const bool mirrored : {false, true}) {
            CameraFrameInstruction in;
            in.camera = CameraPlacement();
            in.camera->mirrored = mirrored;
            Image canvas = solid(400, 200, {0, 0, 200, 255});
            layers.drawCamera(canvas.view(), camera.view(), in, c.layout, c.half, std::nullopt, std::nullopt);
            EXPECT_EQ(canvas.pixel(c.leftPart.x(), c.leftPart.y()), mirrored ? red : (Rgba8{0, 255, 0, 255}))
                << c.name << (mirrored ? ", mirrored" : "");
        }
}
