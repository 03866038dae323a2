#include "annotations/ProjectAnnotationRenderer.h"
#include "annotations/session/AnnotationFacet.h"
#include "annotations/ui/AnnotationCanvas.h"
#include "annotations/ui/AnnotationHandle.h"
#include "composition/playback/EditorPlayback.h"
#include "composition/ui/PreviewSurface.h"
#include "editor/session/EditorSession.h"
#include "editor/session/SessionFixture.h"
#include "editor/window/EditorPreviewSettings.h"
#include "editor/window/EditorStage.h"
#include "editor/window/StageCanvas.h"
#include "platform/settings/SettingsStore.h"
#include "support/media/MediaFixtures.h"

#include <QCoroTask>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace vido {
namespace {

using test::spinUntil;

// A grey 640 × 360 take, 3 s.
QString greyTake()
{
    const QString path = test::scratchFolder() + QStringLiteral("/grey-annotations.mp4");
    if (!QFileInfo::exists(path))
        test::runFfmpeg({"-f", "lavfi", "-i", "color=c=gray:s=640x360:r=30:d=3", "-c:v", "libx264", "-preset",
                         "ultrafast", "-pix_fmt", "yuv420p", path});
    return path;
}

bool yellow(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) > 170 && qBlue(pixel) < 150; }

// The middle of the yellow run crossing `at` along one axis, within 20 px.
std::optional<double> runMiddle(const QImage& image, QPoint at, bool vertical)
{
    std::optional<int> first;
    int last = 0;
    for (int d = -20; d <= 20; ++d) {
        const QPoint p = vertical ? at + QPoint(0, d) : at + QPoint(d, 0);
        if (!image.rect().contains(p) || !yellow(image.pixel(p)))
            continue;
        if (!first)
            first = d;
        last = d;
    }
    if (!first)
        return std::nullopt;
    return (vertical ? at.y() : at.x()) + (*first + last) / 2.0;
}

// Near-white pixels within 3 px of the segment from `from` to `to`, away
// from its ends and middle, where handles sit.
int whiteAlong(const QImage& image, QPointF from, QPointF to)
{
    int white = 0;
    for (int step = 15; step <= 85; ++step) {
        if (step > 40 && step < 60)
            continue;
        const QPoint on = (from + (to - from) * (step / 100.0)).toPoint();
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const QPoint p = on + QPoint(dx, dy);
                const QRgb pixel = image.rect().contains(p) ? image.pixel(p) : 0;
                white += qRed(pixel) > 220 && qGreen(pixel) > 220 && qBlue(pixel) > 220 ? 1 : 0;
            }
    }
    return white;
}

// The real session, stage, canvas and preview player: what the handles
// show and where the rendered preview draws the arrow agree.
class AnnotationRealLoop : public ::testing::Test {
protected:
    AnnotationRealLoop()
        : session(services())
        , settings(dir.filePath(QStringLiteral("settings.json")))
        , preview(settings, session)
    {
        ProjectAnnotationRenderer::installForProcess();
        QCoro::waitFor(session.open(greyTake()));
        EditorViewParts parts;
        parts.annotationCanvas = [](EditorSession& s, QWidget* parent) -> QWidget* {
            return new AnnotationCanvas(s, parent);
        };
        stage = std::make_unique<EditorStage>(session, preview, parts, false);
        stage->resize(900, 600);
        stage->show();
        QCoreApplication::processEvents();
        stage->sync();
    }

    static EditorSessionServices services()
    {
        EditorSessionServices made;
        made.player = [](PlaybackHost& host) -> std::unique_ptr<SessionPlayback> {
            return std::make_unique<EditorPlayback>(host);
        };
        return made;
    }

    AnnotationCanvas* canvas() const { return stage->findChild<AnnotationCanvas*>(); }
    PreviewSurface* surface() const { return stage->canvas()->findChild<PreviewSurface*>(); }

    // A handle's centre in the preview surface's coordinates.
    QPointF handleCentre(AnnotationCanvas::Handle which) const
    {
        const AnnotationHandle* handle = canvas()->handle(which);
        return handle->mapTo(stage->canvas(), QRectF(handle->rect()).center()) - QPointF(surface()->pos());
    }

    // The shaft at a quarter and at half the way from the start handle to
    // the end handle lies where the preview draws it, ±2 px on both axes.
    bool arrowUnderTheHandles(QString* why) const
    {
        const QImage shown = surface()->grab().toImage();
        const QPointF from = handleCentre(AnnotationCanvas::start);
        const QPointF to = handleCentre(AnnotationCanvas::end);
        for (const double t : {0.25, 0.5}) {
            const QPointF on = from + (to - from) * t;
            const std::optional<double> y = runMiddle(shown, on.toPoint(), true);
            const std::optional<double> x = runMiddle(shown, on.toPoint(), false);
            if (!x || !y || std::abs(*x - on.x()) > 2 || std::abs(*y - on.y()) > 2) {
                *why = QStringLiteral("at %1: expected (%2, %3), drawn (%4, %5)")
                           .arg(t)
                           .arg(on.x())
                           .arg(on.y())
                           .arg(x ? QString::number(*x) : QStringLiteral("none"))
                           .arg(y ? QString::number(*y) : QStringLiteral("none"));
                return false;
            }
        }
        return true;
    }

    // Chooses the tool and drags it on the canvas from 30 % / 35 % to
    // 70 % / 60 % of its size; false when no annotation came of it.
    bool draw(Annotation::Kind kind)
    {
        AnnotationFacet(session).setAnnotationTool(kind);
        stage->sync();
        AnnotationCanvas* drawing = canvas();
        if (!drawing || !drawing->isVisible())
            return false;
        QCoreApplication::processEvents(); // the canvas takes its size
        const QRect area = drawing->rect();
        const QPoint from(area.width() * 3 / 10, area.height() * 35 / 100);
        const QPoint to(area.width() * 7 / 10, area.height() * 6 / 10);
        QTest::mousePress(drawing, Qt::LeftButton, {}, from);
        QTest::mouseMove(drawing, (from + to) / 2);
        QTest::mouseMove(drawing, to);
        QTest::mouseRelease(drawing, Qt::LeftButton, {}, to);
        return session.project().annotations.has_value();
    }

    void expectArrowUnderTheHandles()
    {
        QString why;
        EXPECT_TRUE(spinUntil([&] {
            QCoreApplication::processEvents();
            return arrowUnderTheHandles(&why);
        })) << why.toStdString();
    }

    QTemporaryDir dir;
    EditorSession session;
    SettingsStore settings;
    EditorPreviewSettings preview;
    std::unique_ptr<EditorStage> stage;
};

TEST_F(AnnotationRealLoop, ADrawnAndMovedArrowShowsUnderItsHandlesFittedAndAtTwiceTheSize)
{
    ASSERT_TRUE(draw(Annotation::Kind::arrow));
    ASSERT_EQ(session.project().annotations->size(), 1);
    // Past the arrow's fade-in.
    session.seek(session.project().annotations->first().start + 0.5);
    stage->sync();
    ASSERT_TRUE(spinUntil([&] { return canvas()->handle(AnnotationCanvas::start)->isVisible(); }));
    expectArrowUnderTheHandles();

    preview.setZoom(PreviewZoom::Double);
    stage->sync();
    ASSERT_TRUE(spinUntil([&] { return surface()->width() >= 1280; })) << surface()->width();
    expectArrowUnderTheHandles();

    // A move at twice the size: the preview follows the handles.
    AnnotationHandle* move = canvas()->handle(AnnotationCanvas::move);
    const QPoint grabbed = move->mapToGlobal(move->rect().center());
    QTest::mousePress(move, Qt::LeftButton, {}, move->mapFromGlobal(grabbed));
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(move, move->mapFromGlobal(grabbed + QPoint(10 * step, 6 * step)));
    QTest::mouseRelease(move, Qt::LeftButton, {}, move->mapFromGlobal(grabbed + QPoint(60, 36)));
    stage->sync();
    EXPECT_EQ(session.undoStack().size(), 2);
    expectArrowUnderTheHandles();
}

TEST_F(AnnotationRealLoop, ADrawingDragLeavesNoOutlineOnTheStage)
{
    AnnotationFacet(session).setAnnotationTool(Annotation::Kind::arrow);
    stage->sync();
    AnnotationCanvas* drawing = canvas();
    ASSERT_TRUE(drawing && drawing->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(stage.get()));
    QCoreApplication::processEvents(); // the canvas takes its size
    const QRect area = drawing->rect();
    const QPoint from(area.width() * 3 / 10, area.height() * 35 / 100);
    const QPoint to(area.width() * 7 / 10, area.height() * 6 / 10);
    // What the window holds, not a fresh rendering of it.
    const auto whiteShown = [&] {
        QCoreApplication::processEvents();
        const QImage shown = stage->screen()->grabWindow(stage->winId()).toImage();
        return whiteAlong(shown, drawing->mapTo(stage.get(), QPointF(from)), drawing->mapTo(stage.get(), QPointF(to)));
    };
    QTest::mousePress(drawing, Qt::LeftButton, {}, from);
    QTest::mouseMove(drawing, (from + to) / 2);
    QTest::mouseMove(drawing, to);
    ASSERT_TRUE(spinUntil([&] { return whiteShown() > 100; })) << whiteShown();
    QTest::mouseRelease(drawing, Qt::LeftButton, {}, to);
    ASSERT_EQ(session.project().annotations->size(), 1);
    // The drawn arrow is yellow: the grey take shows no white where the outline was.
    EXPECT_TRUE(spinUntil([&] { return canvas()->handle(AnnotationCanvas::start)->isVisible() && whiteShown() == 0; }))
        << whiteShown();
}

// A new annotation starts at the playhead, where its fade-in draws nothing:
// while it is selected on the paused stage it shows whole there, and the
// project keeps its fade.
TEST_F(AnnotationRealLoop, ARectangleJustDrawnShowsAtThePlayheadWhileSelected)
{
    ASSERT_TRUE(draw(Annotation::Kind::rectangle));
    ASSERT_EQ(session.project().annotations->size(), 1);
    const Annotation drawn = session.project().annotations->first();
    EXPECT_EQ(drawn.style.entrance, Annotation::Animation::fade);
    EXPECT_EQ(AnnotationFacet(session).selectedAnnotationIDs(), QSet<Uuid>{drawn.id});
    stage->sync();
    ASSERT_TRUE(spinUntil([&] { return canvas()->handle(AnnotationCanvas::start)->isVisible(); }));

    // The rectangle's left side, halfway between its corner handles.
    const QPointF corner = handleCentre(AnnotationCanvas::start);
    const QPointF opposite = handleCentre(AnnotationCanvas::end);
    const QPoint side = QPointF(corner.x(), (corner.y() + opposite.y()) / 2).toPoint();
    const auto sideShown = [&] {
        QCoreApplication::processEvents();
        return runMiddle(surface()->grab().toImage(), side, false).has_value();
    };
    EXPECT_TRUE(spinUntil(sideShown)) << "the selected rectangle at its start";

    // Not selected, its fade-in rules the stage again: nothing at its start.
    AnnotationFacet(session).setSelectedAnnotationIDs({});
    stage->sync();
    EXPECT_TRUE(spinUntil([&] { return !sideShown(); })) << "the unselected rectangle at its start";
}

} // namespace
} // namespace vido
