#include "annotations/AnnotationRasterizer.h"
#include "annotations/ProjectAnnotationRenderer.h"

#include "model/EditingProject.h"
#include "render/raster/Compositing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace vido {
namespace {

using Kind = Annotation::Kind;
using Animation = Annotation::Animation;

Annotation shape(Kind kind, QList<AnnotationPoint> points, double start = 0, double duration = 2)
{
    Annotation a;
    a.kind = kind;
    a.start = start;
    a.duration = duration;
    a.points = std::move(points);
    a.style.shadow = 0;
    return a;
}

ProjectAnnotationRenderer rendererOf(QList<Annotation> annotations)
{
    EditingProject project;
    project.annotations = std::move(annotations);
    return ProjectAnnotationRenderer(project, std::nullopt);
}

Image grey(int width, int height, uint8_t level = 200)
{
    Image image(width, height);
    fill(image.view(), {level, level, level, 255});
    return image;
}

bool samePixels(const Image& a, const Image& b)
{
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.row(y), b.row(y), size_t(a.width()) * 4) != 0)
            return false;
    return true;
}

TEST(AnnotationVisibility, FadesDrawsAndOpacity)
{
    struct Case {
        const char* name;
        Kind kind;
        Animation entrance;
        double transition, duration, opacity, local, alpha;
        int progress;
    };
    const Case cases[] = {
        {"fade starts invisible", Kind::rectangle, Animation::fade, 0.18, 2, 1, 0, 0, 16},
        {"half way in", Kind::rectangle, Animation::fade, 0.18, 2, 1, 0.09, 0.5, 16},
        {"fully in", Kind::rectangle, Animation::fade, 0.18, 2, 1, 0.18, 1, 16},
        {"before the exit", Kind::rectangle, Animation::fade, 0.18, 2, 1, 1.82, 1, 16},
        {"half way out", Kind::rectangle, Animation::fade, 0.18, 2, 1, 1.91, 0.5, 16},
        {"no entrance", Kind::rectangle, Animation::none, 0.18, 2, 1, 0, 1, 16},
        {"transition capped at half", Kind::rectangle, Animation::fade, 4, 2, 1, 0.5, 0.5, 16},
        {"shortest transition", Kind::rectangle, Animation::fade, 0, 2, 1, 0.0025, 0.5, 16},
        {"short annotation", Kind::rectangle, Animation::fade, 0.18, 0.006, 1, 0.0015, 0.5, 16},
        {"arrow drawn from a sixteenth", Kind::arrow, Animation::draw, 0.18, 2, 1, 0, 1, 1},
        {"arrow half drawn", Kind::arrow, Animation::draw, 0.18, 2, 1, 0.09, 1, 8},
        {"arrow drawn", Kind::arrow, Animation::draw, 0.18, 2, 1, 0.18, 1, 16},
        {"rectangle draw fades", Kind::rectangle, Animation::draw, 0.18, 2, 1, 0.09, 0.5, 16},
        {"opacity over one", Kind::rectangle, Animation::none, 0.18, 2, 1.5, 1, 1, 16},
        {"negative opacity hides", Kind::rectangle, Animation::none, 0.18, 2, -0.2, 1, 0, 16},
    };
    for (const Case& c : cases) {
        Annotation a = shape(c.kind, {{0.5, 0.5}}, 0, c.duration);
        a.style.entrance = c.entrance;
        a.style.transition = c.transition;
        a.style.opacity = c.opacity;
        const auto shown = ProjectAnnotationRenderer::visibility(a, c.local);
        EXPECT_NEAR(shown.alpha, c.alpha, 1e-9) << c.name;
        EXPECT_EQ(shown.progress, c.progress) << c.name;
    }
}

TEST(AnnotationRasterizer, SpriteExtentsFollowStrokeFontAndLimits)
{
    // Margin 8L = 72 (L 6, D 1) and 2F = 72 around the box of a rectangle.
    const auto rectangle = rasterizeAnnotation(shape(Kind::rectangle, {{0.25, 0.25}, {0.75, 0.75}}), 1920, 1080, 1, 1);
    ASSERT_TRUE(rectangle);
    EXPECT_EQ(rectangle->extent, QRectF(480 - 72, 270 - 72, 960 + 144, 540 + 144));
    EXPECT_EQ(rectangle->image.width(), 960 + 144);

    // A 10 × 10 canvas still draws 1 unit wide lines (D 0.01, L at least D).
    const auto tiny = rasterizeAnnotation(shape(Kind::rectangle, {{0.2, 0.2}, {0.8, 0.8}}), 10, 10, 1, 1);
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->extent, QRectF(2 - 1, 2 - 1, 6 + 2, 6 + 2)); // margin 8L = 2F = 0.48 → enclosing integers

    // The longer side never passes 4096 pixels.
    const auto wide = rasterizeAnnotation(shape(Kind::rectangle, {{0, 0.5}, {1, 0.5}}), 10000, 1080, 16, 1);
    ASSERT_TRUE(wide);
    EXPECT_LE(std::max(wide->image.width(), wide->image.height()), 4096);

    // A callout's margin makes room for its text: F + T beats 8L and 2F.
    Annotation callout = shape(Kind::callout, {{0.5, 0.5}, {0.6, 0.6}});
    callout.text = QString(300, u'W');
    const auto long300 = rasterizeAnnotation(callout, 1920, 1080, 0.5, 1);
    callout.text = QString(160, u'W');
    const auto long160 = rasterizeAnnotation(callout, 1920, 1080, 0.5, 1);
    ASSERT_TRUE(long300 && long160);
    EXPECT_EQ(long300->extent, long160->extent);
    EXPECT_GT(long160->extent.width(), 2 * 160 * 10.0);
}

TEST(AnnotationRasterizer, OnlyTheFirst2048PointsAreDrawn)
{
    QList<AnnotationPoint> points;
    for (int i = 0; i < 5000; ++i)
        points.append({i < 2048 ? 0.3 : 0.9, 0.5});
    const auto all = rasterizeAnnotation(shape(Kind::freehand, points), 1920, 1080, 0.5, 1);
    const auto first = rasterizeAnnotation(shape(Kind::freehand, points.mid(0, 2048)), 1920, 1080, 0.5, 1);
    ASSERT_TRUE(all && first);
    EXPECT_EQ(all->extent, first->extent);
}

TEST(AnnotationRasterizer, TextColourByLuminance)
{
    EXPECT_TRUE(usesDarkText(0xFFD569));
    EXPECT_TRUE(usesDarkText(0xA196FF));
    EXPECT_FALSE(usesDarkText(0x2060C0));
    EXPECT_FALSE(usesDarkText(0x919191)); // luminance exactly 145
}

TEST(AnnotationSpriteCache, EvictsOldestInsertedFirst)
{
    const auto sprite = [](double w, double h) {
        return std::make_shared<const AnnotationSprite>(AnnotationSprite{Image(1, 1), QRectF(0, 0, w, h)});
    };
    const auto key = [](int slot) { return AnnotationRasterKey{Uuid(), slot, 10, 10, 2, 16}; };

    AnnotationSpriteCache cache;
    for (int i = 0; i < 256; ++i)
        cache.insert(key(i), sprite(1, 1));
    ASSERT_TRUE(cache.find(key(0)));
    cache.insert(key(256), sprite(1, 1));
    EXPECT_EQ(cache.size(), 256u);
    EXPECT_FALSE(cache.find(key(0)));
    EXPECT_TRUE(cache.find(key(1)));

    AnnotationSpriteCache area;
    area.insert(key(0), sprite(2000, 2000)); // 4 M
    area.insert(key(1), sprite(2000, 2000)); // 8 M
    area.find(key(0));                       // a hit protects nothing
    area.insert(key(2), sprite(2500, 2000)); // 5 M: the oldest goes
    EXPECT_FALSE(area.find(key(0)));
    EXPECT_TRUE(area.find(key(1)));
    EXPECT_EQ(area.area(), 9'000'000);
    area.insert(key(3), sprite(5000, 5000)); // over the budget alone
    EXPECT_EQ(area.size(), 1u);

    // The first insert of a key wins.
    const SharedSprite firstIn = sprite(1, 1);
    AnnotationSpriteCache race;
    EXPECT_EQ(race.insert(key(0), firstIn), firstIn);
    EXPECT_EQ(race.insert(key(0), sprite(1, 1)), firstIn);
}

TEST(AnnotationSpriteCache, RealBitmapBytesAreCapped)
{
    AnnotationSpriteCache cache;
    for (int i = 0; i < 10; ++i)
        cache.insert(AnnotationRasterKey{Uuid(), i, 1, 1, 32, 16},
                     std::make_shared<const AnnotationSprite>(AnnotationSprite{Image(4096, 4096), QRectF(0, 0, 1, 1)}));
    EXPECT_LE(cache.bytes(), AnnotationSpriteCache::maxBytes);
    EXPECT_EQ(cache.size(), 8u); // 64 MiB each
}

TEST(AnnotationCompositing, SpotlightVeilAndBlur)
{
    const QRectF canvas(0, 0, 64, 36);
    const QTransform identity;
    const auto render = [&](Annotation a) {
        Image frame = grey(64, 36);
        for (int x = 0; x < 64; x += 2)
            for (int y = 0; y < 36; ++y)
                frame.pixel(x, y) = {0, 0, 0, 255};
        rendererOf({a}).composite(frame.view(), a.anchor, identity, 1, canvas, canvas, 1);
        return frame;
    };
    Annotation light = shape(Kind::spotlight, {{0.25, 0.25}, {0.75, 0.75}});
    light.style.darkness = 0;
    light.style.blur = 0;
    const Image untouched = render(light);
    Image plain = grey(64, 36);
    for (int x = 0; x < 64; x += 2)
        for (int y = 0; y < 36; ++y)
            plain.pixel(x, y) = {0, 0, 0, 255};
    EXPECT_TRUE(samePixels(untouched, plain));

    // All points in one place: nothing is spared, the whole frame is veiled.
    Annotation dark = shape(Kind::spotlight, {{0.5, 0.5}});
    dark.style.darkness = 2;
    dark.style.blur = 0;
    const Image veiled = render(dark);
    EXPECT_EQ(veiled.pixel(1, 1).r, 0);
    EXPECT_EQ(veiled.pixel(32, 18).r, 0);

    // Blur outside, the frame kept inside.
    Annotation blurred = shape(Kind::spotlight, {{0.25, 0.25}, {0.75, 0.75}});
    blurred.style.ellipticalSpotlight = false;
    blurred.style.darkness = 0;
    blurred.style.blur = 100;
    const Image soft = render(blurred);
    EXPECT_EQ(soft.pixel(32, 18).r, plain.pixel(32, 18).r);
    EXPECT_EQ(soft.pixel(33, 18).r, plain.pixel(33, 18).r);
    EXPECT_NEAR(soft.pixel(2, 2).r, 100, 20);
}

TEST(AnnotationCompositing, ScreenLayerIgnoresTheZoomAndEmptyCanvasesDrawNothing)
{
    Annotation arrow = shape(Kind::rectangle, {{0.25, 0.25}, {0.5, 0.5}});
    arrow.anchor = Annotation::Anchor::screen;
    arrow.style.entrance = Animation::none;
    const auto renderer = rendererOf({arrow});
    const QRectF canvas(0, 0, 320, 180);
    Image first = grey(320, 180), zeroWidth = grey(320, 180), content = grey(320, 180);
    renderer.composite(first.view(), Annotation::Anchor::screen, QTransform(), 1, canvas, canvas, 1);
    renderer.composite(content.view(), Annotation::Anchor::content, QTransform(), 1, canvas, canvas, 1);
    renderer.composite(zeroWidth.view(), Annotation::Anchor::screen, QTransform(), 1, QRectF(0, 0, 0, 180), canvas,
                       1);
    EXPECT_FALSE(samePixels(first, grey(320, 180)));
    EXPECT_TRUE(samePixels(content, grey(320, 180)));
    EXPECT_TRUE(samePixels(zeroWidth, grey(320, 180)));
    // The rectangle's left edge at x 80, its top edge (y 0.25 from the top) at row 45.
    EXPECT_NE(first.pixel(80, 60).r, 200);
    EXPECT_EQ(first.pixel(120, 60).r, 200);
    EXPECT_NE(first.pixel(100, 45).r, 200);
}

TEST(AnnotationCompositing, ACalloutDrawsAFlagInItsColours)
{
    Annotation callout = shape(Kind::callout, {{0.3, 0.5}, {0.2, 0.3}});
    callout.anchor = Annotation::Anchor::screen;
    callout.style.entrance = Animation::none;
    callout.style.rgb = 0xFFFFFF;
    callout.style.fontSize = 150;
    callout.text = QStringLiteral("🇩🇪");
    const QRectF canvas(0, 0, 1920, 1080);
    Image frame = grey(1920, 1080);
    rendererOf({callout}).composite(frame.view(), Annotation::Anchor::screen, QTransform(), 1, canvas, canvas, 1);
    // The flag's red and gold stripes on the white box; without a colour
    // emoji font the box stays empty.
    int red = 0, gold = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const auto p = frame.pixel(x, y);
            red += p.r > 180 && p.g < 80 && p.b < 80 ? 1 : 0;
            gold += p.r > 200 && p.g > 150 && p.b < 80 ? 1 : 0;
        }
    EXPECT_GT(red, 500);
    EXPECT_GT(gold, 500);
}

TEST(AnnotationCompositing, CaptionsHiddenByMatchingVisibleCallouts)
{
    Annotation callout = shape(Kind::callout, {{0.2, 0.2}}, 1, 2);
    callout.text = QStringLiteral("Hier  klicken\nbitte");
    callout.hidesDuplicatedCaptions = true;
    Annotation quiet = callout;
    quiet.id = Uuid::create();
    quiet.text = QStringLiteral("Andere Worte");
    quiet.hidesDuplicatedCaptions = std::nullopt;
    const auto renderer = rendererOf({callout, quiet});
    EXPECT_TRUE(renderer.hidesCaption(QStringLiteral("hier klicken BITTE"), 1.5));
    EXPECT_FALSE(renderer.hidesCaption(QStringLiteral("hier klicken BITTE"), 3));
    EXPECT_FALSE(renderer.hidesCaption(QStringLiteral("Andere Worte"), 1.5));
    EXPECT_FALSE(renderer.hidesCaption(QStringLiteral("hier klicken"), 1.5));
}

TEST(AnnotationCompositing, ManyThreadsDrawTheSameFramesAsOne)
{
    // 300 annotations at once need more sprites than the cache holds, so
    // sprites are evicted while other threads composite them.
    QList<Annotation> annotations;
    for (int i = 0; i < 300; ++i) {
        Annotation a = shape(Kind(i % 9), {{0.1 + 0.002 * i, 0.2}, {0.3 + 0.002 * i, 0.6}}, 0, 100);
        a.style.entrance = Animation::draw;
        a.style.transition = 4;
        a.text = QStringLiteral("Schritt");
        annotations.append(a);
    }
    EditingProject project;
    project.annotations = annotations;
    const QRectF canvas(0, 0, 96, 54);
    const auto frameAt = [&](const ProjectAnnotationRenderer& renderer, int index) {
        Image frame = grey(96, 54);
        renderer.composite(frame.view(), Annotation::Anchor::content, QTransform(), 0.1 * index, canvas, canvas, 1);
        return frame;
    };
    const ProjectAnnotationRenderer serial(project, std::nullopt);
    std::vector<Image> expected;
    for (int i = 0; i < 40; ++i)
        expected.push_back(frameAt(serial, i));

    const ProjectAnnotationRenderer shared(project, std::nullopt);
    std::atomic<int> mismatches = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int k = 0; k < 40; ++k) {
                const int i = (k * 7 + t * 5) % 40;
                if (!samePixels(frameAt(shared, i), expected[size_t(i)]))
                    ++mismatches;
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, 0);
}

} // namespace
} // namespace vido
