#include "camera/render/AdvancedCameraLayers.h"
#include "CanvasPixels.h"
#include "camera/render/VideoCanvas.h"
#include "render/raster/GaussianBlur.h"

#include <functional>

using namespace vido;
using namespace vido::test;
using namespace vido::AdvancedCameraRenderer;

namespace {

// The layer's pixel at canvas column x and pixel row `row`; transparent outside it.
Rgba8 at(const Layer& layer, int x, int row)
{
    const QPoint p = QPoint(x, row) - layer.origin;
    if (p.x() < 0 || p.y() < 0 || p.x() >= layer.image.width() || p.y() >= layer.image.height())
        return {};
    return layer.image.pixel(p.x(), p.y());
}

// A red 100 × 100 camera whose person fills the box x 20…60, y 30…80 (y-up).
Subject redPerson()
{
    Image mask(100, 100, Image::Contents::Transparent);
    fill(mask.view(QRect(20, 100 - 80, 40, 50)), white);
    return Subject{std::make_shared<const Image>(solid(100, 100, red)), std::make_shared<const Image>(std::move(mask)),
                   QRectF(20, 30, 40, 50)};
}

CameraPlacement withCutout(double outline, std::optional<double> shadow)
{
    CameraPlacement placement;
    placement.cutout = CameraPlacement::CutoutStyle();
    placement.cutout->outline = outline;
    placement.cutout->outlineColor = {0, 1, 0};
    placement.shadow = shadow;
    return placement;
}

} // namespace

TEST(AdvancedCameraLayers, ThePersonIsCentredWithTheTopOfItsBoxAt92PerCent)
{
    // R is 200 × 200 at (200, 100) on a 600 × 400 canvas: scale min(0.96 × 200 / 40,
    // 0.92 × 200 / 50) = 3.68; the box becomes 147.2 wide, columns 226.4…373.6,
    // its top 16 px below R's top, at pixel row 400 − 284 = 116, its bottom at R's.
    const Layer placed = placeSubject(redPerson(), QRectF(200, 100, 200, 200), QSize(600, 400));
    EXPECT_EQ(at(placed, 300, 120), red);
    EXPECT_EQ(at(placed, 300, 112).a, 0) << "above the box";
    EXPECT_EQ(at(placed, 222, 200).a, 0) << "left of the box";
    EXPECT_EQ(at(placed, 230, 200), red);
    EXPECT_EQ(at(placed, 370, 290), red);
    EXPECT_EQ(at(placed, 378, 200).a, 0) << "right of the box";
}

TEST(AdvancedCameraLayers, OutlineWidthFollowsTheRectangleHeight)
{
    // A camera rectangle 540 high: outline 3 is 1.5 px, 0.3 (0.15 px) is not drawn.
    const QRectF rect(100, 100, 540, 540);
    const QSize canvas(800, 800);
    EXPECT_TRUE(plainCutout(withCutout(0.3, std::nullopt), rect));
    EXPECT_TRUE(plainCutout(withCutout(0, 0), rect));
    EXPECT_FALSE(plainCutout(withCutout(3, std::nullopt), rect));
    EXPECT_FALSE(plainCutout(withCutout(0, 0.5), rect));

    // A 600 × 600 camera whose person fills x 100…500 and its whole height:
    // scale 0.92, so the person is 368 wide centred on column 370, from 186.
    Image tallMask(600, 600, Image::Contents::Transparent);
    fill(tallMask.view(QRect(100, 0, 400, 600)), white);
    const Subject tall{std::make_shared<const Image>(solid(600, 600, red)),
                       std::make_shared<const Image>(std::move(tallMask)), QRectF(100, 0, 400, 540)};
    const Layer outlined = cutoutLayer(tall, withCutout(3, std::nullopt), rect, canvas);
    const int row = 450;
    EXPECT_EQ(at(outlined, 190, row), red);
    const Rgba8 edge = at(outlined, 185, row);
    EXPECT_TRUE(edge.g > 200 && edge.r < 60) << "the outline just outside: " << int(edge.r) << "," << int(edge.g);
    EXPECT_LT(at(outlined, 183, row).a, 20) << "beyond 1.5 px nothing";
    EXPECT_LT(at(cutoutLayer(tall, withCutout(0.3, 0), rect, canvas), 185, row).g, 20) << "0.15 px: no outline";
}

TEST(AdvancedCameraLayers, TheCutoutShadowIsNotCapped)
{
    const QRectF rect(100, 100, 540, 540);
    const QSize canvas(800, 800);
    // Below the person's bottom edge (row 160 + 540 = 700), inside the cast shadow.
    const auto shadowAt = [&](double strength) {
        return at(cutoutLayer(redPerson(), withCutout(0, strength), rect, canvas), 370, 706);
    };
    const Rgba8 strong = shadowAt(1.2), capped = shadowAt(0.9);
    EXPECT_EQ(strong.r, 0);
    EXPECT_GT(strong.a, capped.a + 10);
}

// A wide person shadow is blurred at half size: beside the person it stays
// within three levels of the shadow blurred at full size.
TEST(AdvancedCameraLayers, AWidePersonShadowMatchesTheFullSizeBlur)
{
    const QRectF rect(100, 100, 540, 540); // a blur of 13.5 px
    const QSize canvas(800, 800);
    const Layer person = placeSubject(redPerson(), rect, canvas);
    const Layer layer = cutoutLayer(redPerson(), withCutout(0, 1.0), rect, canvas);
    Image cast(layer.image.width(), layer.image.height(), Image::Contents::Transparent);
    const QPoint shift = person.origin + QPoint(0, 11) - layer.origin; // 0.02 × 540 down
    for (int y = 0; y < person.image.height(); ++y)
        for (int x = 0; x < person.image.width(); ++x)
            if (cast.rect().contains(QPoint(x, y) + shift))
                cast.pixel(x + shift.x(), y + shift.y()) = {0, 0, 0, person.image.pixel(x, y).a};
    gaussianBlur(cast.view(), cast.view(), 13.5);
    int worst = 0;
    for (int y = 0; y < cast.height(); ++y)
        for (int x = 0; x < cast.width(); ++x)
            if (at(person, x + layer.origin.x(), y + layer.origin.y()).a == 0)
                worst = std::max(worst, std::abs(cast.pixel(x, y).a - layer.image.pixel(x, y).a));
    EXPECT_LE(worst, 3);
    EXPECT_GT(at(layer, 370, 706).a, 100) << "the shadow below the person";
}

TEST(AdvancedCameraLayers, AKeptCutoutIsTheOneDrawnForItsSubjectAndPlace)
{
    // Subjects with a serial are drawn once per place: the same pixels as
    // without one, and a new place or another serial is drawn anew.
    const QSize canvas(600, 400);
    const CameraPlacement placement = withCutout(3, 0.5);
    const auto pixelsOf = [](const Layer& layer) {
        return std::pair(layer.origin, QByteArray(reinterpret_cast<const char*>(layer.image.row(0)),
                                                  int(layer.image.stride() * layer.image.height())));
    };
    Subject fresh = redPerson();
    Subject kept = redPerson();
    kept.serial = 7001;
    for (const QRectF& rect : {QRectF(200, 100, 200, 200), QRectF(240, 60, 200, 200)})
        EXPECT_EQ(pixelsOf(cutoutLayer(kept, placement, rect, canvas)),
                  pixelsOf(cutoutLayer(fresh, placement, rect, canvas)))
            << rect.x();
    Subject green = redPerson();
    green.image = std::make_shared<const Image>(solid(100, 100, {0, 200, 0, 255}));
    green.serial = 7002;
    EXPECT_EQ(at(cutoutLayer(green, placement, QRectF(200, 100, 200, 200), canvas), 300, 200).g, 200);

    // Drawn onto a canvas, kept or not, plain or layered: as the layer drawn there.
    const auto canvasOf = [&](const std::function<void(ImageView)>& draw) {
        Image image = solid(canvas.width(), canvas.height(), {10, 20, 30, 255});
        draw(image.view());
        return QByteArray(reinterpret_cast<const char*>(image.row(0)), int(image.stride() * image.height()));
    };
    const QRectF rect(200, 100, 200, 200);
    for (const CameraPlacement& style : {placement, withCutout(0, 0)})
        EXPECT_EQ(canvasOf([&](ImageView v) { drawCutout(v, kept, style, rect); }),
                  canvasOf([&](ImageView v) { LayerCache::draw(v, cutoutLayer(fresh, style, rect, canvas)); }));
}

TEST(AdvancedCameraLayers, CameraLayerShapesFitsAndRings)
{
    const QSize canvas(400, 400);
    Geometry bubble;
    bubble.camera = QRectF(100, 100, 200, 200);
    bubble.radius = 100;
    bubble.border = 6;
    // The placeholder bubble of a cut-out without a matte: the colour, a ring, round.
    const Layer placeholder = cameraLayer(solid(8, 8, placeholderColour).view(), bubble, 0, canvas);
    EXPECT_EQ(at(placeholder, 200, 200), placeholderColour);
    EXPECT_EQ(at(placeholder, 96, 200), (Rgba8{240, 240, 245, 255})) << "the ring";
    EXPECT_EQ(at(placeholder, 104, 104).a, 0) << "the round corner";

    // A 2:1 picture fitted whole into the square leaves bands above and below.
    Geometry fitted;
    fitted.camera = QRectF(100, 100, 200, 200);
    fitted.cameraFit = 1;
    const Layer whole = cameraLayer(solid(200, 100, red).view(), fitted, 0, canvas);
    EXPECT_EQ(at(whole, 200, 200), red);
    EXPECT_EQ(at(whole, 200, 110).a, 0);
    fitted.cameraFit = 0;
    EXPECT_EQ(at(cameraLayer(solid(200, 100, red).view(), fitted, 0, canvas), 200, 110), red);

    // Filled, the picture's middle half shows; mirrored, its other side is on the left.
    Image halves = solid(200, 100, red);
    fill(halves.view(QRect(0, 0, 100, 100)), {0, 255, 0, 255});
    EXPECT_EQ(at(cameraLayer(halves.view(), fitted, 0, canvas), 150, 200), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(at(cameraLayer(halves.view(), fitted, 0, canvas, true), 150, 200), red);
    EXPECT_EQ(at(cameraLayer(halves.view(), fitted, 0, canvas, true), 250, 200), (Rgba8{0, 255, 0, 255}));
}

// The camera drawn straight onto a frame, and its layer composited there,
// show what shadow, ring and picture drawn whole one over the other show:
// leaving out what the ring or picture covers changes nothing that shows,
// for a ring, a picture fitted with bands beside it, a mirrored one, one cut
// by the canvas edge and one too small for a reduced shadow.
TEST(AdvancedCameraLayers, ADrawnCameraShowsWhatItsLayersDrawnWholeShow)
{
    const QSize canvas(480, 360);
    Image backdrop(canvas.width(), canvas.height());
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            backdrop.pixel(x, y) = {uint8_t(x / 2), uint8_t(y / 2), uint8_t((x / 16 + y / 16) % 2 * 200), 255};
    Image picture(160, 90);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 160; ++x)
            picture.pixel(x, y) = {uint8_t(x + 60), uint8_t(200 - y), 90, 255};
    struct Case {
        const char* name;
        QRectF camera; // y-up
        double radius, border, fit, shadow; // fit 0 or 1
        bool mirrored;
    };
    const Case cases[] = {
        {"ring and shadow", QRectF(100.5, 80.25, 200, 200), 100, 6, 0, 0.5, false},
        {"fitted, bands", QRectF(60, 50, 300, 300), 20, 0, 1, 0.7, false},
        {"fitted with ring", QRectF(60, 50, 300, 300), 20, 2.5, 1, 0.7, true},
        {"cut by the edge", QRectF(300, -40, 260, 200), 12, 0, 0, 0.9, false},
        {"small", QRectF(20, 20, 40, 40), 20, 1, 0, 0.5, false},
    };
    for (const Case& c : cases) {
        Geometry g;
        g.camera = c.camera;
        g.radius = c.radius;
        g.border = c.border;
        g.cameraFit = c.fit;
        // The picture's pixels that show, as the 16:9 picture fills or fits the rectangle.
        const double scale = c.fit > 0 ? std::min(c.camera.width() / 160, c.camera.height() / 90)
                                       : std::max(c.camera.width() / 160, c.camera.height() / 90);
        const QRectF whole(c.camera.center().x() - 80 * scale, c.camera.center().y() - 45 * scale, 160 * scale,
                           90 * scale);
        const QRectF visible = whole & c.camera;
        const double left = c.mirrored ? whole.right() - visible.right() : visible.x() - whole.x();
        const QRect source = QRectF(left / scale, (whole.bottom() - visible.bottom()) / scale,
                                    visible.width() / scale, visible.height() / scale)
                                 .toRect()
                             & picture.rect();
        const Layer expectedLayer = VideoCanvas::layerAround(
            canvas, c.camera, VideoCanvas::shadowReach(c.camera) + c.border, [&](ImageView view, QPointF shift) {
                const QRectF moved = c.camera.translated(shift);
                VideoCanvas::shadowInto(view, moved, c.radius, c.shadow);
                if (c.border > 0)
                    VideoCanvas::fillRounded(view, moved.adjusted(-c.border, -c.border, c.border, c.border),
                                             c.radius + c.border, {240, 240, 245, 255});
                VideoCanvas::drawRounded(view, picture.view(source), visible.translated(shift), c.radius,
                                         c.mirrored);
            });
        Image expected = backdrop.clone();
        LayerCache::draw(expected.view(), expectedLayer);
        Image drawn = backdrop.clone();
        drawCamera(drawn.view(), picture.view(), g, c.shadow, c.mirrored);
        Image layered = backdrop.clone();
        LayerCache::draw(layered.view(), cameraLayer(picture.view(), g, c.shadow, canvas, c.mirrored));
        int worstDrawn = 0, worstLayered = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                for (int k = 0; k < 4; ++k) {
                    const int e = (&expected.pixel(x, y).r)[k];
                    worstDrawn = std::max(worstDrawn, std::abs((&drawn.pixel(x, y).r)[k] - e));
                    worstLayered = std::max(worstLayered, std::abs((&layered.pixel(x, y).r)[k] - e));
                }
        EXPECT_LE(worstDrawn, 2) << c.name;
        EXPECT_LE(worstLayered, 2) << c.name;
        // What it replaces outright: whatever lies there beforehand, it shows the same.
        const QRect cover = cameraCover(picture.view(), g, canvas);
        EXPECT_FALSE(cover.isEmpty()) << c.name;
        Image blank(canvas.width(), canvas.height(), Image::Contents::Transparent);
        drawCamera(blank.view(), picture.view(), g, c.shadow, c.mirrored);
        int differing = 0;
        for (int y = cover.top(); y <= cover.bottom(); ++y)
            differing += std::memcmp(&blank.pixel(cover.left(), y), &drawn.pixel(cover.left(), y), cover.width() * 4) != 0;
        EXPECT_EQ(differing, 0) << c.name;
    }
}

TEST(AdvancedCameraLayers, DissolveCrossFadesOverBothAreas)
{
    const Layer from{solid(10, 4, red), QPoint(0, 0)};
    const Layer to{solid(10, 4, {0, 0, 255, 255}), QPoint(5, 0)};
    const Layer half = dissolve(from, to, 0.5);
    EXPECT_EQ(half.image.width(), 15);
    EXPECT_TRUE(near(at(half, 7, 1), {128, 0, 128, 255}, 1));
    EXPECT_NEAR(at(half, 2, 1).a, 128, 1) << "only the from layer, half faded";
    EXPECT_EQ(at(dissolve(from, to, 1), 2, 1).a, 0);
}
