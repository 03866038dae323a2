#include "annotations/AnnotationRasterizer.h"
#include "annotations/ProjectAnnotationRenderer.h"

#include "render/effects/FrameTestSupport.h"
#include "render/raster/QImageConversion.h"

#include <QCryptographicHash>
#include <QImage>
#include <gtest/gtest.h>

namespace vido {
namespace {

using Kind = Annotation::Kind;
using Animation = Annotation::Animation;
using test::closeTo;

// Every frame renderer of this test binary draws annotations.
const bool installed = [] {
    ProjectAnnotationRenderer::installForProcess();
    return true;
}();

Image screenFrame()
{
    QImage image(640, 360, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 640; ++x)
            image.setPixel(x, y, qRgb(40 + x / 5, 60 + y / 4, ((x / 40 + y / 40) % 2) ? 180 : 120));
    return imageFromQImage(image);
}

Annotation make(Kind kind, QList<AnnotationPoint> points, double start = 0)
{
    // Ids from the geometry: annotations that start together stack in the
    // order of their ids, so random ones would change the picture.
    QByteArray geometry = QByteArray::number(int(kind)) + ' ' + QByteArray::number(start);
    for (const AnnotationPoint& p : points)
        geometry += ' ' + QByteArray::number(p.x) + ',' + QByteArray::number(p.y);
    const QByteArray digest = QCryptographicHash::hash(geometry, QCryptographicHash::Sha256);
    Uuid::Bytes bytes{};
    std::copy_n(digest.constData(), bytes.size(), bytes.begin());
    Annotation a;
    a.id = Uuid(bytes);
    a.kind = kind;
    a.start = start;
    a.duration = 2;
    a.points = std::move(points);
    a.text = kind == Kind::callout ? QStringLiteral("Übersicht „Menü“") : QString();
    return a;
}

// The nine kinds in a grid of cells.
QList<Annotation> everyKind(Animation entrance)
{
    QList<Annotation> list;
    for (int i = 0; i < 9; ++i) {
        const double x = 0.08 + (i % 3) * 0.32, y = 0.1 + (i / 3) * 0.3;
        Annotation a = make(Kind(i), {{x, y}, {x + 0.2, y + 0.18}});
        a.style.entrance = entrance;
        a.style.rgb = i % 2 ? 0x2060C0 : 0xFFD569;
        a.style.darkness = 0.3;
        list.append(a);
    }
    return list;
}

Image render(const EditingProject& project, double time)
{
    const Image frame = screenFrame();
    return test::effectsOf(project).render(frame.view(), {std::nullopt, time, 1.0 / 30}, 1).image;
}

void checkGolden(const Image& image, const QString& name)
{
    const QString path = QStringLiteral(VIDO_TEST_DATA "/golden-%1.png").arg(name);
    if (qEnvironmentVariableIsSet("VIDO_WRITE_GOLDENS"))
        toQImage(image.view()).save(path);
    EXPECT_TRUE(closeTo(image, QImage(path))) << path.toStdString();
}

// Goldens: set VIDO_WRITE_GOLDENS=1 to write them anew after a deliberate change.
TEST(AnnotationFrames, GoldenFrames)
{
    EditingProject kinds;
    kinds.annotations = everyKind(Animation::fade);
    checkGolden(render(kinds, 0.09), QStringLiteral("kinds-entrance"));
    checkGolden(render(kinds, 1), QStringLiteral("kinds-shown"));
    checkGolden(render(kinds, 1.91), QStringLiteral("kinds-exit"));

    EditingProject drawing;
    Annotation arrow = make(Kind::arrow, {{0.1, 0.8}, {0.4, 0.2}});
    Annotation curved = make(Kind::curvedArrow, {{0.4, 0.8}, {0.7, 0.8}});
    Annotation freehand = make(Kind::freehand, {});
    for (int i = 0; i <= 40; ++i)
        freehand.points.append({0.72 + 0.006 * i, 0.5 + 0.3 * std::sin(i * 0.3)});
    for (Annotation* a : {&arrow, &curved, &freehand})
        a->style.entrance = Animation::draw;
    drawing.annotations = QList<Annotation>{arrow, curved, freehand};
    checkGolden(render(drawing, 0), QStringLiteral("drawing-1"));
    checkGolden(render(drawing, 0.09), QStringLiteral("drawing-8"));
    checkGolden(render(drawing, 0.18), QStringLiteral("drawing-16"));

    EditingProject lights;
    Annotation rotated = make(Kind::callout, {{0.3, 0.2}, {0.5, 0.5}});
    rotated.rotation = 0.3;
    Annotation oval = make(Kind::spotlight, {{0.1, 0.5}, {0.35, 0.9}});
    oval.style.blur = 60;
    Annotation box = make(Kind::spotlight, {{0.6, 0.5}, {0.9, 0.9}}, 0.5);
    box.style.ellipticalSpotlight = false;
    box.style.darkness = 0.8;
    for (Annotation* a : {&rotated, &oval, &box})
        a->style.entrance = Animation::none;
    EditingProject turned;
    turned.annotations = QList<Annotation>{rotated};
    checkGolden(render(turned, 1), QStringLiteral("callout-rotated"));
    lights.annotations = QList<Annotation>{oval, box};
    checkGolden(render(lights, 1), QStringLiteral("spotlights"));

    // A content arrow moves with a 2× zoom; a screen arrow stays.
    EditingProject zoomed;
    zoomed.zooms = {test::manualZoomAt(0, 10, 0.4, 0.4)};
    zoomed.zooms.first().magnification = 2;
    Annotation content = make(Kind::arrow, {{0.3, 0.5}, {0.45, 0.35}}, 4);
    Annotation screen = make(Kind::rectangle, {{0.7, 0.7}, {0.9, 0.9}}, 4);
    screen.anchor = Annotation::Anchor::screen;
    for (Annotation* a : {&content, &screen})
        a->style.entrance = Animation::none;
    zoomed.annotations = QList<Annotation>{content, screen};
    checkGolden(render(zoomed, 5), QStringLiteral("zoom"));

    EditingProject magnified;
    magnified.zooms = {test::loupeAt(0, 10, 0.4, 0.45)};
    magnified.annotations = QList<Annotation>{content};
    checkGolden(render(magnified, 5), QStringLiteral("loupe"));
}

// Shapes drawn by an independent rasteriser (ImageMagick, see data/README):
// the sprite covers the same pixels, within antialiasing.
TEST(AnnotationFrames, ShapesAgreeWithAnIndependentRasteriser)
{
    struct Case {
        Kind kind;
        QList<AnnotationPoint> points;
        const char* file;
    };
    const Case cases[] = {
        {Kind::rectangle, {{0.3, 0.3}, {0.7, 0.7}}, "rectangle.png"},
        {Kind::roundedRectangle, {{0.3, 0.3}, {0.7, 0.7}}, "rounded-rectangle.png"},
        {Kind::ellipse, {{0.3, 0.3}, {0.7, 0.7}}, "ellipse.png"},
        {Kind::arrow, {{0.3, 0.7}, {0.7, 0.3}}, "arrow.png"},
    };
    for (const Case& c : cases) {
        Annotation a = make(c.kind, c.points);
        a.style.stroke = 12;
        a.style.shadow = 0;
        const auto sprite = rasterizeAnnotation(a, 1080, 1080, 0.2, 1);
        ASSERT_TRUE(sprite) << c.file;
        const Image reference = imageFromQImage(
            QImage(QStringLiteral(VIDO_TEST_DATA "/") + c.file).convertToFormat(QImage::Format_RGBA8888_Premultiplied));
        ASSERT_EQ(reference.width(), sprite->image.width()) << c.file;
        ASSERT_EQ(reference.height(), sprite->image.height()) << c.file;
        double ours = 0, theirs = 0;
        int far = 0, covered = 0;
        for (int y = 0; y < reference.height(); ++y)
            for (int x = 0; x < reference.width(); ++x) {
                const int a1 = sprite->image.pixel(x, y).a, a2 = reference.pixel(x, y).a;
                ours += a1;
                theirs += a2;
                covered += a2 > 0;
                // Ink where the other has none at all: a shape out of place.
                far += (a1 >= 128 && a2 == 0) || (a2 >= 128 && a1 == 0);
            }
        // ImageMagick's antialiased strokes come out about half a pixel wider.
        EXPECT_GT(ours / theirs, 0.7) << c.file;
        EXPECT_LT(ours / theirs, 1.05) << c.file;
        EXPECT_LT(far, covered / 50) << c.file;
    }
}

} // namespace
} // namespace vido
