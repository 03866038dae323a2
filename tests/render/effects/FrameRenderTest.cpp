#include "FrameTestSupport.h"
#include "render/raster/Compositing.h"
#include "render/effects/KeyboardOverlay.h"
#include "render/raster/QImageConversion.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <thread>

using namespace vido;
using namespace vido::test;

namespace {

// The recorded screen: a checkerboard with a line of text.
Image screen(int w = 640, int h = 360)
{
    QImage image(w, h, QImage::Format_RGBA8888_Premultiplied);
    QPainter painter(&image);
    for (int y = 0; y < h; y += 20)
        for (int x = 0; x < w; x += 20)
            painter.fillRect(x, y, 20, 20, ((x + y) / 20) % 2 ? QColor(230, 232, 236) : QColor(60, 90, 140));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(h / 12);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.fillRect(QRectF(w * 0.1, h * 0.4, w * 0.8, h * 0.15), Qt::white);
    painter.drawText(QRectF(w * 0.1, h * 0.4, w * 0.8, h * 0.15), Qt::AlignCenter, QStringLiteral("Einstellungen 1234"));
    painter.end();
    return imageFromQImage(image);
}

// Source 0–6 and 7–12 kept. A pointer moving from the left to a click at
// 2 s, a full-screen zoom around it, a loupe from 8 s, a blur and a solid
// cover, and a shortcut at 3 s.
EditingProject fixtureProject()
{
    EditingProject project;
    QList<PointerSample> pointer;
    for (int i = 0; i <= 120; ++i) {
        const double t = i * 0.1;
        const double f = std::min(t / 2, 1.0);
        pointer.append(sampleAt(t, 0.15 + 0.45 * f + (t > 6 ? 0.02 * (t - 6) : 0), 0.3 + 0.2 * f));
    }
    project.pointer = pointer;
    project.clicks = {RecordedClick{2.0, 0.6, 0.5, {}}, RecordedClick{9.0, 0.66, 0.5, true}};
    ZoomSegment zoom = manualZoomAt(1.0, 3.5, 0.6, 0.5);
    zoom.source = QStringLiteral("click");
    project.zooms = {zoom, loupeAt(8, 3, 0.66, 0.5)};
    project.zooms[1].loupe->followsCursor = true;

    CoverRegion blur;
    blur.end = 12;
    blur.x = 0.05;
    blur.y = 0.05;
    blur.width = 0.25;
    blur.height = 0.15;
    blur.style = CoverRegion::Style::blur;
    CoverRegion solid = blur;
    solid.x = 0.7;
    solid.style.reset();
    project.covers = QList<CoverRegion>{solid, blur};

    PointerStyle style = plainStyle();
    style.motionBlur = 60;
    style.cameraBlur = true;
    style.clickStyle = PointerStyle::ClickStyle::ripple;
    project.pointerStyle = style;

    project.keyboardStyle = KeyboardStyle();
    InputRecording input;
    input.keyboardMode = KeyboardRecordingMode::shortcuts;
    input.events = {keyDown(3, 36, 0x100000), keyDown(3.4, 36, 0x100000)};
    project.input = input;
    return project;
}

CursorTiming fixtureTiming() { return timingOf({{0, 6}, {7, 12}}); }

Image finished(const FrameEffects& effects, ConstImageView frame, double output)
{
    const CursorTiming& timing = *effects.timing;
    Image image = effects.renderImage(frame, {output, timing.sourceTime(output), frameDuration}, 1);
    if (effects.keyboard)
        effects.keyboard->composite(image.view(), {}, std::nullopt, output);
    return image;
}


} // namespace

TEST(FrameRender, NothingToDoLeavesTheFrameAsItWas)
{
    const Image frame = screen(160, 90);
    const Image result = effectsOf(EditingProject()).renderImage(frame.view(), {std::nullopt, 1, frameDuration}, 1);
    ASSERT_EQ(result.rect(), frame.rect());
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 160; ++x)
            ASSERT_EQ(result.pixel(x, y), frame.pixel(x, y)) << x << ", " << y;
}

TEST(FrameRender, CropSetsTheFrameRectangleAndCoversZoomWithTheContent)
{
    EditingProject project;
    project.sourceCrop = SourceCrop{0.25, 0.5, 0.5, 0.5};
    const Image frame = screen(400, 200);
    const auto rendered = effectsOf(project).render(frame.view(), {std::nullopt, 1, frameDuration}, 0.5);
    EXPECT_EQ(rendered.image.rect(), QRect(0, 0, 100, 50));
    EXPECT_FALSE(rendered.loupeBounds);

    // A solid cover of 20 × 20 around the centre, zoomed twice: 44 × 44 (grown by 2 each side).
    EditingProject covered;
    CoverRegion cover;
    cover.end = 10;
    cover.x = 0.45;
    cover.y = 0.4;
    cover.width = 0.1;
    cover.height = 0.2;
    covered.covers = QList<CoverRegion>{cover};
    covered.zooms = {manualZoomAt(0, 10)};
    Image blank(200, 100);
    fill(blank.view(), {200, 200, 200, 255});
    const Image zoomed = effectsOf(covered).renderImage(blank.view(), {std::nullopt, 5, frameDuration}, 1);
    int dark = 0;
    for (int x = 0; x < 200; ++x)
        dark += zoomed.pixel(x, 50).r < 100;
    EXPECT_NEAR(dark, 2 * 24, 2);
}

TEST(FrameRender, CoversDrawnOnlyAroundThemselvesMatchCoveringTheWholeFrame)
{
    EditingProject spread = fixtureProject();
    spread.pointerStyle.reset();
    spread.keyboardStyle.reset();
    CoverRegion edge = spread.covers->at(1);
    edge.x = 0.45; // across the crop's left edge
    edge.y = 0.5;
    edge.style = CoverRegion::Style::pixel;
    spread.covers->append(edge);
    // One small cover inside the zoomed view, so most of the output is not drawn again.
    EditingProject small = spread;
    CoverRegion inView = spread.covers->at(0);
    inView.x = 0.5;
    inView.y = 0.4;
    inView.width = 0.08;
    inView.height = 0.1;
    small.covers = QList<CoverRegion>{inView};
    const CursorTiming timing = fixtureTiming();
    const Image frame = screen(400, 240);

    struct Case {
        bool spreadCovers;
        std::optional<SourceCrop> crop;
        double output, scale;
        double zoom = 2;
    };
    const Case cases[] = {{true, std::nullopt, 0.5, 0.37},  {true, std::nullopt, 2.5, 1.6},
                          {true, SourceCrop{0.5, 0, 0.5, 1}, 2.5, 1}, {true, std::nullopt, 8.5, 0.8},
                          {false, std::nullopt, 2.5, 1},    {false, std::nullopt, 2.5, 2},
                          {false, std::nullopt, 2.5, 1, 3}, {false, std::nullopt, 2.5, 2, 3}};
    for (const Case& c : cases) {
        EditingProject project = c.spreadCovers ? spread : small;
        project.sourceCrop = c.crop;
        project.zooms[0].magnification = c.zoom;
        EditingProject bare = project;
        bare.covers.reset();
        Image covered = frame.clone();
        FrameEffects::applyCovers(effectsOf(project).covers, covered.view(), 2);
        const FrameTime time{c.output, 2, frameDuration};
        const Image a = effectsOf(project, timing).renderImage(frame.view(), time, c.scale);
        const Image b = effectsOf(bare, timing).renderImage(covered.view(), time, c.scale);
        ASSERT_EQ(a.rect(), b.rect());
        for (int y = 0; y < a.height(); ++y)
            ASSERT_EQ(std::memcmp(a.row(y), b.row(y), std::size_t(a.width()) * 4), 0)
                << "output " << c.output << " scale " << c.scale << " zoom " << c.zoom << " row " << y;
    }
}

TEST(FrameRender, CameraBlurOnlyWhileTheCameraMovesInAContinuousStretch)
{
    EditingProject project = fixtureProject();
    project.covers.reset();
    project.pointerStyle->visible = false;
    const CursorTiming timing = fixtureTiming();
    const Image frame = screen(320, 180);
    const auto renderAt = [&](const EditingProject& p, std::optional<double> output, double source) {
        return effectsOf(p, timing).renderImage(frame.view(), {output, source, frameDuration}, 1);
    };
    EditingProject sharp = project;
    sharp.pointerStyle->cameraBlur = false;
    const auto same = [](const Image& a, const Image& b) {
        for (int y = 0; y < a.height(); ++y)
            if (std::memcmp(a.row(y), b.row(y), std::size_t(a.width()) * 4) != 0)
                return false;
        return true;
    };
    // The camera moves in fastest just after 1 s.
    EXPECT_FALSE(same(renderAt(project, 1.05, 1.05), renderAt(sharp, 1.05, 1.05)));
    EXPECT_TRUE(same(renderAt(project, std::nullopt, 1.05), renderAt(sharp, std::nullopt, 1.05)));
    EditingProject disabled = project;
    disabled.zooms[0].enabled = false;
    EditingProject sharpDisabled = sharp;
    sharpDisabled.zooms[0].enabled = false;
    EXPECT_TRUE(same(renderAt(disabled, 1.05, 1.05), renderAt(sharpDisabled, 1.05, 1.05)));
    EXPECT_TRUE(same(renderAt(project, 6 - 0.01, 5.99), renderAt(sharp, 6 - 0.01, 5.99))); // cut at output 6
}

TEST(FrameRender, HiddenPointerStillOpensTheLoupeAndNoClickInTheLoopWindow)
{
    EditingProject project = fixtureProject();
    project.pointerStyle->visible = false;
    const CursorTiming timing = fixtureTiming();
    const Image frame = screen(320, 180);
    const auto rendered = effectsOf(project, timing).render(frame.view(), {9, 10, frameDuration}, 1);
    EXPECT_TRUE(rendered.loupeBounds);

    // A click right before the end: inside the loop window it is never animated.
    EditingProject looping = fixtureProject();
    looping.pointerStyle->loop = PointerStyle::CursorLoop{2, false};
    looping.clicks = {RecordedClick{11.9, 0.6, 0.5, {}}};
    looping.zooms.clear();
    const FrameEffects effects = effectsOf(looping, timing);
    const double t = 10.95;
    ASSERT_TRUE(effects.loopProgress(t, frameDuration));
    EditingProject noClick = looping;
    noClick.clicks.clear();
    const Image with = effects.renderImage(frame.view(), {t, timing.sourceTime(t), frameDuration}, 1);
    const Image without = effectsOf(noClick, timing).renderImage(frame.view(), {t, timing.sourceTime(t), frameDuration}, 1);
    for (int y = 0; y < with.height(); ++y)
        ASSERT_EQ(std::memcmp(with.row(y), without.row(y), std::size_t(with.width()) * 4), 0);
}

TEST(FrameRender, NonFiniteInputDrawsNothingBroken)
{
    const FrameEffects effects(fixtureProject(), fixtureTiming(), {});
    const Image frame = screen(160, 90);
    const double nan = std::nan("");
    EXPECT_EQ(effects.renderImage(frame.view(), {1, 1, frameDuration}, nan).rect(), frame.rect());
    EXPECT_EQ(effects.renderImage(frame.view(), {nan, nan, nan}, 1).rect(), frame.rect());
    EXPECT_EQ(effects.renderImage(frame.view(), {std::numeric_limits<double>::infinity(), -1e300, 0}, 1).rect(),
              frame.rect());
    EXPECT_FALSE(effects.loopProgress(nan, frameDuration));
    EXPECT_TRUE(effects.renderImage(ConstImageView(), {1, 1, frameDuration}, 1).isNull());
}

// Goldens: set VIDO_WRITE_GOLDENS=1 to write them anew after a deliberate change.
TEST(FrameRender, GoldenFrames)
{
    const FrameEffects effects(fixtureProject(), fixtureTiming(), {});
    const Image frame = screen();
    const bool write = qEnvironmentVariableIsSet("VIDO_WRITE_GOLDENS");
    for (double output : {0.5, 1.1, 2.1, 3.2, 8.5}) {
        const Image image = finished(effects, frame.view(), output);
        const QString path = QStringLiteral(VIDO_TEST_DATA "/golden-frame-%1.png").arg(output, 0, 'f', 1);
        if (write)
            toQImage(image.view()).save(path);
        EXPECT_TRUE(closeTo(image, QImage(path))) << path.toStdString();
    }
}

TEST(FrameRender, ManyThreadsRenderWhatOneRenders)
{
    const FrameEffects effects(fixtureProject(), fixtureTiming(), {});
    const Image frame = screen(320, 180);
    constexpr int frames = 100;
    const auto outputAt = [](int i) { return i * 0.11; };
    std::vector<Image> expected;
    for (int i = 0; i < frames; ++i)
        expected.push_back(finished(effects, frame.view(), outputAt(i)));

    // A second model, so that the threads fill its caches at once.
    const FrameEffects shared(fixtureProject(), fixtureTiming(), {});

    constexpr int threadCount = 8;
    std::vector<std::vector<Image>> actual(threadCount);
    std::vector<std::thread> threads;
    for (int k = 0; k < threadCount; ++k)
        threads.emplace_back([&, k] {
            // Every thread renders every frame, each in its own order.
            actual[k].resize(frames);
            for (int j = 0; j < frames; ++j) {
                const int i = (j * 37 + k * 13) % frames;
                actual[k][i] = finished(shared, frame.view(), outputAt(i));
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int k = 0; k < threadCount; ++k)
        for (int i = 0; i < frames; ++i) {
            const Image& image = actual[k][i];
            ASSERT_EQ(image.rect(), expected[i].rect());
            for (int y = 0; y < image.height(); ++y)
                ASSERT_EQ(std::memcmp(image.row(y), expected[i].row(y), std::size_t(image.width()) * 4), 0)
                    << "thread " << k << " frame " << i << " row " << y;
        }
}
