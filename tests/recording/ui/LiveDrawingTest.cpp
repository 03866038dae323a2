#include "input/LiveDrawingInput.h"
#include "recording/RecorderFixture.h"
#include "recording/ui/DrawingSurface.h"
#include "recording/ui/LiveDrawingPanel.h"
#include "recording/ui/LiveDrawingPlan.h"
#include "ui/theme/Theme.h"

#include <QJsonValue>
#include <QSet>
#include <QTest>

#include <cmath>

namespace vido::test {
namespace {

using Kind = Annotation::Kind;

TEST(DrawingStrokes, AStrokeLastsWhileDrawnPlusTheDurationAndFadesAtTheEnd)
{
    double now = 12.0;
    DrawingStrokes strokes(3, [&] { return now; });
    strokes.press({0.1, 0.2});
    now = 12.7;
    strokes.drag({0.3, 0.4}, {100, 100});
    now = 13.5;
    const std::optional<Annotation> stroke = strokes.release({0.5, 0.6});
    ASSERT_TRUE(stroke);
    EXPECT_EQ(stroke->kind, Kind::freehand);
    EXPECT_DOUBLE_EQ(stroke->start, 12.0);
    EXPECT_DOUBLE_EQ(stroke->duration, 4.5);
    EXPECT_EQ(stroke->points, (QList<AnnotationPoint>{{0.1, 0.2}, {0.1, 0.2}, {0.3, 0.4}, {0.5, 0.6}}));
    EXPECT_EQ(stroke->anchor, Annotation::Anchor::content);
    EXPECT_EQ(stroke->style.rgb, 0xFFD569u);
    EXPECT_EQ(stroke->style.entrance, Annotation::Animation::none);
    EXPECT_EQ(stroke->style.exit, Annotation::Animation::fade);
    EXPECT_DOUBLE_EQ(stroke->style.transition, 0.45);

    EXPECT_DOUBLE_EQ(DrawingStrokes::alpha(*stroke, 16.0), 1.0);
    EXPECT_NEAR(DrawingStrokes::alpha(*stroke, 16.275), 0.5, 1e-9);
    // Nothing to redraw before the fade; then the stroke's box, until it leaves.
    const QSize size(100, 100);
    now = 15.9;
    EXPECT_TRUE(strokes.tick(size).isEmpty());
    const QRegion box = DrawingStrokes::footprint(Kind::freehand, stroke->points, size);
    EXPECT_TRUE(box.contains(QRect(10, 20, 21, 21)) && box.contains(QRect(30, 40, 21, 21)));
    now = 16.49;
    EXPECT_EQ(strokes.tick(size), QRegion(box.boundingRect()));
    EXPECT_EQ(strokes.strokes().size(), 1u);
    now = 16.5;
    EXPECT_EQ(strokes.tick(size), QRegion(box.boundingRect()));
    EXPECT_TRUE(strokes.strokes().empty());
    EXPECT_TRUE(strokes.tick(size).isEmpty()); // nothing shown: nothing to redraw
    EXPECT_FALSE(strokes.showsAnything());

    // Released without a press; a negative clock starts at 0 and lasts at least 0.1 s.
    EXPECT_FALSE(strokes.release({0.5, 0.5}));
    DrawingStrokes early(1, [&] { return now; });
    now = -2;
    early.press({0, 0});
    now = -4;
    const auto backwards = early.release({1, 1});
    ASSERT_TRUE(backwards);
    EXPECT_DOUBLE_EQ(backwards->start, 0);
    EXPECT_DOUBLE_EQ(backwards->duration, 1);
}

TEST(DrawingStrokes, KeysChooseToolAndColourAndEscapeCloses)
{
    DrawingStrokes strokes(3, [] { return 0.0; });
    using R = DrawingStrokes::KeyResult;
    struct Case {
        QString text;
        R result;
        Kind mode;
        uint32_t color;
    };
    const Case cases[] = {
        {"a", R::changed, Kind::arrow, 0xFFD569},  {"3", R::changed, Kind::arrow, 0x3FCF95},
        {"R", R::changed, Kind::rectangle, 0x3FCF95}, {"6", R::ignored, Kind::rectangle, 0x3FCF95},
        {"0", R::ignored, Kind::rectangle, 0x3FCF95}, {"x", R::ignored, Kind::rectangle, 0x3FCF95},
        {"5", R::changed, Kind::rectangle, 0xFFFFFF}, {"f", R::changed, Kind::freehand, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(strokes.key(false, c.text), c.result);
        EXPECT_EQ(strokes.mode(), c.mode);
        EXPECT_EQ(strokes.color(), c.color);
    }
    EXPECT_EQ(strokes.key(true, QString()), R::close);

    // Arrows hold their two ends; freehand stops growing at 2048 points.
    strokes.key(false, "a");
    strokes.press({0, 0});
    strokes.drag({0.2, 0.2}, {100, 100});
    const auto arrow = strokes.release({0.4, 0.5});
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->kind, Kind::arrow);
    EXPECT_EQ(arrow->points, (QList<AnnotationPoint>{{0, 0}, {0.4, 0.5}}));
    strokes.key(false, "f");
    strokes.press({0, 0});
    for (int i = 0; i < 3000; ++i)
        strokes.drag({0.5, 0.5}, {100, 100});
    EXPECT_EQ(strokes.release({1, 1})->points.size(), 2048);

    EXPECT_EQ(DrawingStrokes::point({-10, 300}, {200, 100}), (AnnotationPoint{0, 1}));
    EXPECT_EQ(DrawingStrokes::point({50, 25}, {0, 0}), (AnnotationPoint{1, 1})); // sizes count as at least 1
}

TEST(DrawingStrokes, TheShapeKeepsTheStrokePixelsDitheredByTheirFade)
{
    for (auto [alpha, kept] : {std::pair(255, 64), std::pair(128, 32), std::pair(0, 0)}) {
        QImage owners(8, 8, QImage::Format_RGB32);
        owners.fill(QColor::fromRgb(1));
        int count = 0;
        for (const QRect& rect : DrawingStrokes::shape(owners, {0, uint8_t(alpha)}))
            count += rect.width() * rect.height();
        EXPECT_EQ(count, kept) << alpha;
    }
    // A full block is one rectangle; pixels of no shape, or of a number
    // past the table, never show.
    QImage block(10, 10, QImage::Format_RGB32);
    block.fill(Qt::black);
    for (int y = 2; y < 6; ++y)
        for (int x = 3; x < 8; ++x)
            block.setPixel(x, y, 2);
    block.setPixel(0, 0, 7);
    EXPECT_EQ(DrawingStrokes::shape(block, {0, 0, 255}), (std::vector<QRect>{QRect(3, 2, 5, 4)}));

    // A rectangle stroke is drawn without antialiasing, in its colour only.
    double now = 0;
    DrawingStrokes strokes(3, [&] { return now; });
    strokes.key(false, "r");
    strokes.key(false, "2");
    strokes.press({0.1, 0.1});
    strokes.release({0.9, 0.9});
    QImage shown(100, 100, QImage::Format_RGB32), owners(100, 100, QImage::Format_RGB32);
    strokes.render(shown, owners, QRegion(shown.rect()));
    QSet<QRgb> colors, numbers;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            colors.insert(shown.pixel(x, y));
            numbers.insert(owners.pixel(x, y) & 0xFFFFFF);
        }
    EXPECT_EQ(colors, (QSet<QRgb>{qRgb(0, 0, 0), qRgb(0xFF, 0x85, 0x89)}));
    EXPECT_EQ(numbers, (QSet<QRgb>{0, 1}));
    EXPECT_EQ(owners.pixel(10, 50) & 0xFFFFFF, 1u);
    EXPECT_EQ(strokes.alphas()[1], 255);
    now = 3 - DrawingStrokes::fadeSeconds / 2;
    EXPECT_NEAR(strokes.alphas()[1], 128, 1);
}

// The pictures and the window's shape redrawn only where each change says
// are what a whole redraw gives: for each tool, while drawing over an older
// stroke, while both fade and once they are gone. A fade redraws no picture.
TEST(DrawingStrokes, RedrawingWhereChangedMatchesAWholeRedraw)
{
    const QSize size(240, 160);
    for (const char* tool : {"f", "a", "r"}) {
        SCOPED_TRACE(tool);
        double now = 0;
        DrawingStrokes strokes(1, [&] { return now; });
        strokes.key(false, tool);
        const auto blank = [&] {
            QImage picture(size, QImage::Format_RGB32);
            picture.fill(Qt::black);
            return picture;
        };
        QImage shown = blank(), owners = blank();
        QRegion shape; // kept as the layer window's is
        int step = 0;
        const auto change = [&](const QRegion& changed, const QRegion& shownChanged) {
            SCOPED_TRACE(step++);
            if (!shownChanged.isEmpty())
                strokes.render(shown, owners, changed);
            shape -= changed;
            for (const QRect& box : changed)
                for (const QRect& rect : DrawingStrokes::shape(owners, strokes.alphas(), box))
                    shape += rect;
            QImage wholeShown = blank(), wholeOwners = blank();
            strokes.render(wholeShown, wholeOwners, QRegion(wholeShown.rect()));
            EXPECT_TRUE(shown == wholeShown);
            QRegion wholeShape;
            for (const QRect& rect : DrawingStrokes::shape(wholeOwners, strokes.alphas()))
                wholeShape += rect;
            // The same pixels, however the region splits them into rectangles.
            EXPECT_TRUE((shape ^ wholeShape).isEmpty());
        };
        const auto draw = [&](const QList<AnnotationPoint>& path) {
            strokes.press(path.first());
            const QRegion pressed = DrawingStrokes::footprint(strokes.mode(), {path.first()}, size);
            change(pressed, pressed);
            for (const AnnotationPoint& at : path.sliced(1, path.size() - 2)) {
                const QRegion dragged = strokes.drag(at, size);
                change(dragged, dragged);
            }
            const QRegion before = strokes.inProgress(size);
            const std::optional<Annotation> stroke = strokes.release(path.last());
            ASSERT_TRUE(stroke);
            const QRegion released = before + DrawingStrokes::footprint(stroke->kind, stroke->points, size);
            change(released, released);
        };
        draw({{0.1, 0.1}, {0.3, 0.5}, {0.6, 0.2}, {0.8, 0.7}, {0.5, 0.9}});
        now = 0.5;
        strokes.key(false, "4");
        draw({{0.9, 0.1}, {0.7, 0.4}, {0.02, 0.98}, {0.4, 0.3}});
        for (double at : {0.8, 1.05, 1.3, 1.6, 2.0}) {
            now = at;
            QRegion dropped;
            const QRegion changed = strokes.tick(size, &dropped);
            change(changed, dropped);
        }
        EXPECT_FALSE(strokes.showsAnything());
    }
}

TEST(LiveDrawingPlan, DurationsAreClampedAndNonsenseReadsAsThree)
{
    const std::pair<QJsonValue, double> cases[] = {
        {QJsonValue(0.5), 1},  {QJsonValue(40), 15}, {QJsonValue(-2), 3}, {QJsonValue(0), 3},
        {QJsonValue(QJsonValue::Undefined), 3}, {QJsonValue(std::nan("")), 3}, {QJsonValue("7"), 3},
        {QJsonValue(7.5), 7.5},
    };
    for (const auto& [stored, seconds] : cases)
        EXPECT_DOUBLE_EQ(LiveDrawingPlan::duration(stored), seconds) << stored.toVariant().toString().toStdString();
}

TEST(LiveDrawingPlan, OpensOnlyOverARunningShieldedTakeAndCoversItsArea)
{
    const CaptureDisplay second{"right", QRect(1280, 0, 1920, 1080)};
    CaptureWindow window;
    window.id = 7;
    window.frame = QRect(100, 50, 640, 480);
    const auto running = [&](CaptureFilter filter) {
        return LiveDrawingPlan::Reading{.phase = RecorderPhase::recording,
                                        .canShowHUD = true,
                                        .filter = filter,
                                        .screenUptime = 100.0,
                                        .completedDuration = 20.0};
    };
    auto region = running(CaptureFilter::ofDisplay(second));
    region.sourceRect = QRect(10, 20, 300, 200);
    auto moved = running(CaptureFilter::ofWindow(window));
    moved.windowFrame = QRect(300, 60, 640, 480);
    const std::pair<LiveDrawingPlan::Reading, QRect> areas[] = {
        {running(CaptureFilter::ofDisplay(second)), second.frame},
        {region, QRect(1290, 20, 300, 200)},
        {running(CaptureFilter::ofWindow(window)), window.frame},
        {moved, QRect(300, 60, 640, 480)},
    };
    for (const auto& [reading, area] : areas) {
        const auto plan = LiveDrawingPlan::make(reading);
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->area, area);
    }
    const auto plan = LiveDrawingPlan::make(running(CaptureFilter::ofDisplay(second)));
    EXPECT_DOUBLE_EQ(plan->takeTime(103.5), 23.5);
    EXPECT_DOUBLE_EQ(plan->takeTime(99), 20); // before the segment began

    auto usb = running(CaptureFilter::ofDisplay(second));
    usb.usbSource = true;
    auto paused = running(CaptureFilter::ofDisplay(second));
    paused.phase = RecorderPhase::paused;
    auto unshielded = running(CaptureFilter::ofDisplay(second));
    unshielded.canShowHUD = false;
    auto noUptime = running(CaptureFilter::ofDisplay(second));
    noUptime.screenUptime.reset();
    auto noFilter = running(CaptureFilter::ofDisplay(second));
    noFilter.filter.reset();
    auto noScreens = running(CaptureFilter::ofDisplay(second));
    noScreens.hasScreens = false;
    auto empty = running(CaptureFilter::ofDisplay(second));
    empty.sourceRect = QRect(10, 10, 0, 40);
    for (const auto& refused : {usb, paused, unshielded, noUptime, noFilter, noScreens, empty})
        EXPECT_FALSE(LiveDrawingPlan::make(refused));
}

TEST(DrawingSurfaceWidget, MouseStrokesBecomeAnnotationsAndEscapeCloses)
{
    double now = 5;
    QList<Annotation> finished;
    int closed = 0;
    DrawingSurface surface(QRect(0, 0, 200, 100), 3, [&] { return now; },
                           {.finish = [&](const Annotation& a) { finished.append(a); },
                            .closeOverlay = [&] { ++closed; },
                            .grabPointer = [](QWindow&) { return true; }});
    EXPECT_EQ(surface.accessibleName(), "Vido-Zeichnen");
    EXPECT_FALSE(surface.ticking());
    QTest::keyClick(&surface, Qt::Key_A);
    QTest::keyClick(&surface, Qt::Key_3);
    QTest::mousePress(&surface, Qt::LeftButton, {}, QPoint(20, 50));
    QMouseEvent move(QEvent::MouseMove, QPointF(120, 50), QPointF(120, 50), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&surface, &move);
    now = 6;
    QTest::mouseRelease(&surface, Qt::LeftButton, {}, QPoint(180, 50));
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished[0].kind, Kind::arrow);
    EXPECT_DOUBLE_EQ(finished[0].start, 5);
    EXPECT_DOUBLE_EQ(finished[0].duration, 4);
    EXPECT_EQ(finished[0].points, (QList<AnnotationPoint>{{0.1, 0.5}, {0.9, 0.5}}));
    EXPECT_TRUE(surface.ticking());

    // The window shows the stroke in its colour and nothing else of it.
    const QImage shown = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(100, 50), qRgb(0x3F, 0xCF, 0x95));
    EXPECT_EQ(shown.pixel(100, 20), qRgb(0, 0, 0));

    // The stroke leaves after its time; then the timer rests.
    now = 10;
    ASSERT_TRUE(waitUntil([&] { return !surface.ticking(); }));
    EXPECT_TRUE(surface.strokes().strokes().empty());

    QTest::keyClick(&surface, Qt::Key_Escape);
    EXPECT_EQ(closed, 1);
}

class LiveDrawingPanelTest : public RecorderTest {
public:
    double uptime = 1.0;
    std::unique_ptr<LiveDrawingPanel> drawing;

    void recordWithDrawing()
    {
        settings.setValue("LiveDrawingDuration", 2);
        drawing = std::make_unique<LiveDrawingPanel>(settings, QCoreApplication::applicationPid(), [this] { return uptime; });
        drawing->grabPointer = [](QWindow&) { return true; };
        capture.content.displays = {display};
        capture.content.applications = {CaptureApplication{QCoreApplication::applicationPid()}};
        Recorder::Services s = services();
        s.liveDrawing = drawing.get();
        recorder = std::make_unique<Recorder>(std::move(s));
        drawing->attach(*recorder);
        recorder->setCountdownEnabled(false);
        recorder->useSource(CaptureFilter::ofDisplay(display), display, std::nullopt, std::nullopt);
        start();
    }
    void stroke(QPoint from, QPoint to)
    {
        QTest::mousePress(drawing->surface(), Qt::LeftButton, {}, from);
        uptime += 0.5;
        QTest::mouseRelease(drawing->surface(), Qt::LeftButton, {}, to);
    }
};

TEST_F(LiveDrawingPanelTest, TheKeyTogglesTheLayerAndStrokesJoinTheTake)
{
    recordWithDrawing();
    uptime = 4.0; // the segment began at 1 s
    drawing->start();
    ASSERT_NE(drawing->surface(), nullptr);
    EXPECT_EQ(drawing->surface()->geometry(), display.frame);
    EXPECT_TRUE(LiveDrawingInput::suppresses(true));
    stroke({128, 80}, {640, 400});
    ASSERT_EQ(recorder->liveAnnotations().size(), 1);
    EXPECT_DOUBLE_EQ(recorder->liveAnnotations()[0].start, 3.0);
    EXPECT_DOUBLE_EQ(recorder->liveAnnotations()[0].duration, 2.5);
    EXPECT_EQ(recorder->liveAnnotations()[0].points.last(), (AnnotationPoint{0.5, 0.5}));

    drawing->start(); // the key again
    EXPECT_EQ(drawing->surface(), nullptr);
    EXPECT_FALSE(LiveDrawingInput::suppresses(true));
    // A refused pointer grab closes the layer as soon as it is on screen.
    drawing->grabPointer = [](QWindow&) { return false; };
    drawing->start();
    ASSERT_NE(drawing->surface(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return drawing->surface() == nullptr; }));
    drawing->grabPointer = [](QWindow&) { return true; };
    drawing->start();
    ASSERT_NE(drawing->surface(), nullptr);

    // Pausing closes the layer; the paused take opens none.
    pause("2.0");
    EXPECT_EQ(drawing->surface(), nullptr);
    EXPECT_FALSE(LiveDrawingInput::suppresses(true));
    drawing->start();
    EXPECT_EQ(drawing->surface(), nullptr);
    EXPECT_EQ(recorder->liveAnnotations().size(), 1);
}

} // namespace
} // namespace vido::test
