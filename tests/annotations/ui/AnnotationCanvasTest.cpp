#include "annotations/ui/AnnotationCanvas.h"

#include "annotations/ui/AnnotationCanvasRules.h"
#include "annotations/ui/AnnotationHandle.h"
#include "annotations/ui/AnnotationUiFixture.h"
#include "camera/session/CameraFacet.h"
#include "camera/session/CameraPart.h"
#include "ui/theme/Theme.h"

#include <QAccessible>
#include <QAction>
#include <QImage>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

using Kind = Annotation::Kind;
using Mode = AnnotationCanvasMode;

// A view of 1000 × 500 over a 1920 × 1080 video: the picture spans x 55.6 … 944.4.
AnnotationProjection plainProjection(Annotation::Anchor anchor = Annotation::Anchor::content)
{
    PreviewPlacement preview;
    preview.videoSize = {1920, 1080};
    return *annotationProjection(anchor, {1000, 500}, preview);
}

void expectPoint(const AnnotationPoint& actual, double x, double y, const char* name)
{
    EXPECT_NEAR(actual.x, x, 1e-9) << name;
    EXPECT_NEAR(actual.y, y, 1e-9) << name;
}

TEST(AnnotationCanvasRules, TheModeFollowsToolPlaybackAndSelection)
{
    struct Case {
        bool tool, playing, selection;
        Mode mode;
    };
    for (const Case c : {Case{true, false, true, Mode::drawing}, Case{true, true, false, Mode::drawing},
                         Case{false, false, true, Mode::editing}, Case{false, true, true, Mode::none},
                         Case{false, false, false, Mode::none}})
        EXPECT_EQ(annotationCanvasMode(c.tool, c.playing, c.selection), c.mode)
            << c.tool << c.playing << c.selection;
    EXPECT_EQ(anchorForNewAnnotation(Kind::callout), Annotation::Anchor::screen);
    EXPECT_EQ(anchorForNewAnnotation(Kind::spotlight), Annotation::Anchor::content);
}

TEST(AnnotationCanvasRules, ADragBecomesPointsOfItsKind)
{
    const AnnotationProjection p = plainProjection();
    const QPointF a(500, 250), b(944.4444444444445, 500), outside(2000, -40);
    struct Case {
        const char* name;
        Kind kind;
        QList<QPointF> draft;
        QPointF start, end;
        QList<AnnotationPoint> points;
    };
    const QList<Case> cases{
        {"arrow", Kind::arrow, {a, b}, a, b, {{0.5, 0.5}, {1, 1}}},
        {"a click", Kind::arrow, {a, a}, a, a, {{0.5, 0.5}, {0.5, 0.5}}},
        {"step keeps the first point", Kind::step, {a, b}, a, b, {{0.5, 0.5}}},
        {"outside lands on the edge", Kind::rectangle, {a, outside}, a, outside, {{0.5, 0.5}, {1, 0}}},
        {"freehand takes the draft", Kind::freehand, {a, b, a}, a, b, {{0.5, 0.5}, {1, 1}, {0.5, 0.5}}},
    };
    for (const Case& c : cases) {
        const QList<AnnotationPoint> points = drawnPoints(c.kind, c.draft, c.start, c.end, p);
        ASSERT_EQ(points.size(), c.points.size()) << c.name;
        for (qsizetype i = 0; i < points.size(); ++i)
            expectPoint(points[i], c.points[i].x, c.points[i].y, c.name);
    }

    QList<QPointF> draft;
    for (int i = 0; i < 3000; ++i)
        draft = draftAfterMove(Kind::freehand, draft, {0, 0}, QPointF(i + 1, 0));
    ASSERT_EQ(draft.size(), maxFreehandPoints);
    EXPECT_EQ(draft.first(), QPointF(0, 0));
    EXPECT_EQ(draft.last(), QPointF(2047, 0));
    EXPECT_EQ(draftAfterMove(Kind::arrow, {a, b, a}, a, b), (QList<QPointF>{a, b}));

    const QPainterPath ellipse = draftPath(Kind::spotlight, {{0, 0}, {100, 50}});
    EXPECT_FALSE(ellipse.contains(QPointF(2, 2))); // a rectangle would hold its corner
    EXPECT_TRUE(draftPath(Kind::roundedRectangle, {{0, 0}, {100, 50}}).contains(QPointF(1, 1)));
}

TEST(AnnotationCanvasRules, HandleDragsAreComputedFromTheStart)
{
    const AnnotationProjection p = plainProjection(Annotation::Anchor::screen); // 1000 × 500, no fit
    Annotation a = annotationAt(0, 1);
    a.points = {{0.2, 0.5}, {0.8, 0.5}};
    const QList<AnnotationPoint> moved = movedPoints(a, p, {100, 250}, {400, 250});
    expectPoint(moved[0], 0.5, 0.5, "moved left end");
    expectPoint(moved[1], 1.0, 0.5, "moved right end, clamped");

    Annotation stroke = annotationAt(0, 1, Kind::freehand);
    stroke.points = {{0.2, 0.3}, {0.4, 0.5}, {0.6, 0.7}};
    const QList<AnnotationPoint> scaled = endPointMoved(stroke, rotatedProjection(stroke, p), 2, {800, 350});
    expectPoint(scaled[1], 0.2 + 0.2 * 1.5, 0.5, "freehand middle");
    expectPoint(scaled[2], 0.8, 0.7, "freehand end");
    expectPoint(endPointMoved(a, rotatedProjection(a, p), 0, {0, 0})[0], 0, 0, "arrow start");
    EXPECT_EQ(endPointMoved(a, p, 5, {0, 0}), a.points);

    EXPECT_NEAR(rotatedBy(a, -35), 0.5, 1e-12);
    a.rotation = 3;
    EXPECT_NEAR(rotatedBy(a, -35), 3.5, 1e-12);
}

TEST(AnnotationCanvasRules, HandlesSitOnThePointsAndTheRotationAboveTheMiddle)
{
    const AnnotationProjection p = plainProjection(Annotation::Anchor::screen);
    Annotation a = annotationAt(0, 1);
    a.points = {{0.2, 0.5}, {0.6, 0.5}};
    const auto places = annotationHandlePlaces(a, p);
    ASSERT_TRUE(places);
    EXPECT_EQ(places->move, QPointF(400, 250));
    EXPECT_EQ(places->rotate, QPointF(400, 222));
    EXPECT_EQ(*places->start, QPointF(200, 250));
    a.rotation = M_PI / 2; // counter-clockwise: the start swings below the middle
    const auto turned = annotationHandlePlaces(a, p);
    EXPECT_NEAR(turned->start->x(), 400, 1e-9);
    EXPECT_NEAR(turned->start->y(), 450, 1e-9);

    Annotation step = annotationAt(0, 1, Kind::step);
    step.points = {{0.5, 0.5}};
    const auto stepPlaces = annotationHandlePlaces(step, p);
    EXPECT_FALSE(stepPlaces->start);
    EXPECT_FALSE(stepPlaces->end);
}

struct AnnotationCanvasView : AnnotationViews {
    QWidget stage; // the canvas lies inside the stage, as in the editor
    AnnotationCanvas& canvas = *new AnnotationCanvas(session, &stage);

    AnnotationCanvasView()
    {
        session.setVideoSize({1920, 1080});
        stage.resize(1000, 500);
        canvas.resize(1000, 500);
        stage.show();
        canvas.sync();
    }
};

TEST_F(AnnotationCanvasView, ADragWithTheArrowToolAddsAnArrowAndSelectsIt)
{
    AnnotationFacet(session).setAnnotationTool(Kind::arrow);
    canvas.sync();
    ASSERT_EQ(canvas.mode(), Mode::drawing);
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(&canvas, QPoint(300, 200));
    EXPECT_EQ(canvas.draft(), (QList<QPointF>{QPointF(100, 100), QPointF(300, 200)}));
    const QImage drawn = canvas.grab().toImage();
    EXPECT_EQ(drawn.pixelColor(200, 150).rgb(), QColor(Qt::white).rgb());
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(300, 200));

    ASSERT_TRUE(session.project().annotations);
    const Annotation added = session.project().annotations->first();
    EXPECT_EQ(added.kind, Kind::arrow);
    const AnnotationProjection p = plainProjection();
    EXPECT_EQ(added.points, (QList<AnnotationPoint>{p.annotationPoint({100, 100}), p.annotationPoint({300, 200})}));
    EXPECT_FALSE(AnnotationFacet(session).annotationTool());
    canvas.sync();
    EXPECT_EQ(canvas.mode(), Mode::editing);
    EXPECT_TRUE(canvas.handle(AnnotationCanvas::start)->isVisible());
    EXPECT_EQ(canvas.handle(AnnotationCanvas::start)->geometry().topLeft() + QPoint(7, 7), QPoint(100, 100));
}

TEST_F(AnnotationCanvasView, TheFullCameraLeavesNoContentCanvas)
{
    installChanged([](EditingProject& p) {
        p.camera = CameraPlacement{.layout = CameraLayout::full};
    });
    CameraFacet(session).camera().setCameraAvailable(true);
    AnnotationFacet(session).setAnnotationTool(Kind::arrow);
    canvas.sync();
    EXPECT_EQ(canvas.mode(), Mode::none);
    AnnotationFacet(session).setAnnotationTool(Kind::callout);
    canvas.sync();
    EXPECT_EQ(canvas.mode(), Mode::drawing);
}

TEST_F(AnnotationCanvasView, AHandleDragIsOneUndoStepFromTenPointsAndNoneWhilePlaying)
{
    Annotation a = annotationAt(0, 2);
    a.anchor = Annotation::Anchor::screen;
    a.points = {{0.2, 0.5}, {0.6, 0.5}};
    store({a});
    AnnotationFacet(session).setSelectedAnnotationIDs({a.id});
    canvas.sync();
    AnnotationHandle* rotate = canvas.handle(AnnotationCanvas::rotate);
    ASSERT_TRUE(rotate->isVisible());
    const QPoint from = rotate->mapToGlobal(rotate->rect().center());
    QTest::mousePress(rotate, Qt::LeftButton, {}, rotate->mapFromGlobal(from));
    QTest::mouseMove(rotate, rotate->mapFromGlobal(from + QPoint(-9, 0)));
    EXPECT_EQ(session.project().annotations->first().rotation, 0);
    for (int dx = -10; dx >= -35; dx -= 5)
        QTest::mouseMove(rotate, rotate->mapFromGlobal(from + QPoint(dx, 0)));
    QTest::mouseRelease(rotate, Qt::LeftButton, {}, rotate->mapFromGlobal(from + QPoint(-35, 0)));
    EXPECT_NEAR(session.project().annotations->first().rotation, 0.5, 1e-9);
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_FALSE(session.effectGestureActive());

    const QImage handles = canvas.grab().toImage();
    const QPoint centre = canvas.handle(AnnotationCanvas::move)->geometry().topLeft() + QPoint(1, 7);
    EXPECT_EQ(handles.pixelColor(centre).rgb(), Theme::accent.rgb());

    session.setPlaying(true);
    canvas.sync();
    EXPECT_EQ(canvas.mode(), Mode::none);
    EXPECT_FALSE(canvas.handle(AnnotationCanvas::move)->isVisible());
}

TEST_F(AnnotationCanvasView, AssistiveTechnologiesFindTheNamesAndThePressAddsAShape)
{
    EXPECT_EQ(canvas.accessibleName(), QStringLiteral("Anmerkung zeichnen"));
    EXPECT_EQ(canvas.handle(AnnotationCanvas::move)->accessibleName(), QStringLiteral("Anmerkung verschieben"));
    EXPECT_EQ(canvas.handle(AnnotationCanvas::end)->accessibleName(), QStringLiteral("Anmerkungsende bewegen"));
    AnnotationFacet(session).setAnnotationTool(Kind::ellipse);
    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(&canvas);
    ASSERT_TRUE(surface && surface->actionInterface());
    EXPECT_EQ(surface->text(QAccessible::Name), QStringLiteral("Anmerkung zeichnen"));
    surface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(session.project().annotations);
    EXPECT_EQ(session.project().annotations->first().points,
              (QList<AnnotationPoint>{{0.35, 0.35}, {0.65, 0.55}}));
}

} // namespace
} // namespace vido::test
