#include "recording/CaptureCanvasModel.h"
#include "recording/CaptureRegionGeometry.h"

#include <gtest/gtest.h>

using namespace vido;
using Mode = CaptureOverlay::Mode;
using Kind = CaptureOverlay::Selection::Kind;

namespace {

const CaptureDisplay left{"left", QRect(0, 0, 1920, 1080)};
const CaptureDisplay right{"right", QRect(1920, 0, 1920, 1080)};

CaptureWindow titledWindow(uint32_t id, QRect frame, QString title = {}, QString application = {})
{
    CaptureWindow w;
    w.id = id;
    w.frame = frame;
    w.title = std::move(title);
    w.application = std::move(application);
    return w;
}

CaptureCanvasModel canvas(Mode mode, QList<CaptureWindow> candidates = {}, const CaptureDisplay& display = left,
                          double backingScale = 1)
{
    return CaptureCanvasModel(display, std::move(candidates), mode, QSizeF(display.frame.size()) / backingScale,
                              backingScale);
}

void dragRegion(CaptureCanvasModel& model, QPointF from, QPointF to, bool shift = false)
{
    model.press(from);
    model.drag(to, shift);
    model.release();
}

} // namespace

TEST(CaptureCanvasModel, ModesFromIndexAndTitles)
{
    EXPECT_EQ(captureModeFromIndex(2), Mode::region);
    EXPECT_FALSE(captureModeFromIndex(3));
    EXPECT_FALSE(captureModeFromIndex(-1));
    EXPECT_EQ(captureModeTitle(Mode::window), "Fenster");
}

TEST(CaptureCanvasModel, DisplayModeAnswersOnClickAndSpace)
{
    auto model = canvas(Mode::display);
    const auto clicked = model.press({700, 300});
    ASSERT_TRUE(clicked);
    EXPECT_EQ(clicked->selection.kind, Kind::display);
    EXPECT_EQ(clicked->selection.display, left);
    EXPECT_FALSE(clicked->selection.region);
    EXPECT_FALSE(clicked->startAtOnce);
    const auto spaced = model.finish(true);
    ASSERT_TRUE(spaced);
    EXPECT_EQ(spaced->selection.kind, Kind::display);
    EXPECT_TRUE(spaced->startAtOnce);
    EXPECT_EQ(model.highlight(), QRectF(5, 5, 1910, 1070));
    EXPECT_DOUBLE_EQ(model.dimAlpha(), 0.26);
}

TEST(CaptureCanvasModel, WindowModeChoosesTheFrontWindowUnderTheClick)
{
    const auto front = titledWindow(1, QRect(100, 100, 400, 300), "Vorne");
    const auto back = titledWindow(2, QRect(300, 200, 400, 300), "Hinten");
    auto model = canvas(Mode::window, {front, back});
    EXPECT_FALSE(model.canConfirm());
    EXPECT_FALSE(model.finish(true)) << "the space bar without a chosen window does nothing";
    model.pointerMoved({350, 250});
    EXPECT_EQ(model.hovered(), front);
    EXPECT_EQ(model.windowLabel(), "Vorne");
    EXPECT_FALSE(model.press({350, 250}));
    ASSERT_TRUE(model.canConfirm());
    const auto chosen = model.finish(false);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->selection.kind, Kind::window);
    EXPECT_EQ(chosen->selection.window, front);
    model.press({1500, 900});
    EXPECT_FALSE(model.selectedWindow()) << "a click on empty space clears the choice";
    EXPECT_FALSE(model.canConfirm());
    model.pointerLeft();
    EXPECT_FALSE(model.highlight());
}

TEST(CaptureCanvasModel, WindowLabelAndHighlightOnTheRightMonitor)
{
    struct Case {
        const char* name;
        CaptureWindow window;
        QString label;
    };
    const Case cases[] = {
        {"title", titledWindow(1, QRect(2000, 100, 300, 200), "Editor", "gedit"), "Editor"},
        {"application without a title", titledWindow(1, QRect(2000, 100, 300, 200), {}, "gedit"), "gedit"},
        {"neither", titledWindow(1, QRect(2000, 100, 300, 200)), "Fenster"},
    };
    for (const Case& c : cases) {
        auto model = canvas(Mode::window, {c.window}, right);
        model.pointerMoved({100, 150});
        EXPECT_EQ(model.windowLabel(), c.label) << c.name;
        EXPECT_EQ(model.highlight(), QRectF(80, 100, 300, 200)) << c.name;
    }
    auto straddling = canvas(Mode::window, {titledWindow(1, QRect(1800, 500, 400, 300))}, right);
    straddling.pointerMoved({10, 600});
    EXPECT_EQ(straddling.highlight(), QRectF(0, 500, 280, 300)) << "clipped to the canvas";
}

TEST(CaptureCanvasModel, RegionNeedsSixteenBySixteen)
{
    auto model = canvas(Mode::region);
    dragRegion(model, {300, 300}, {315, 400});
    EXPECT_FALSE(model.canConfirm());
    EXPECT_FALSE(model.finish(true));
    dragRegion(model, {600, 600}, {616, 616});
    ASSERT_TRUE(model.canConfirm());
    dragRegion(model, {192, 108}, {1152, 648});
    const auto chosen = model.finish(true);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->selection.kind, Kind::display);
    EXPECT_EQ(chosen->selection.region, QRectF(0.1, 0.1, 0.5, 0.5));
    EXPECT_FALSE(model.anchor());
    EXPECT_DOUBLE_EQ(model.dimAlpha(), 0.62);
}

TEST(CaptureCanvasModel, PressNearAHandleResizes)
{
    auto model = canvas(Mode::region);
    dragRegion(model, {300, 300}, {700, 500});
    // Bottom centre handle at (500, 500): a press 8 away grabs it.
    model.press({500, 508});
    ASSERT_TRUE(model.resizing());
    EXPECT_EQ(model.resizing()->handle, 5);
    EXPECT_EQ(model.anchor(), QPointF(500, 300));
    model.drag({123, 600}, false);
    EXPECT_EQ(model.region(), QRectF(300, 300, 400, 300)) << "an edge keeps the other dimension";
    model.release();
    // Corner: bottom right (700, 600) dragged keeps the top left.
    model.press({695, 605});
    model.drag({800, 700}, false);
    EXPECT_EQ(model.region(), QRectF(300, 300, 500, 400));
    model.release();
    model.press({1200, 800});
    EXPECT_FALSE(model.region()) << "a press away from every handle starts anew";
}

TEST(CaptureCanvasModel, ShiftKeepsSixteenNineOrTheStartingProportions)
{
    auto model = canvas(Mode::region);
    dragRegion(model, {400, 400}, {1200, 500}, true);
    ASSERT_TRUE(model.region());
    EXPECT_NEAR(model.region()->width() / model.region()->height(), 16.0 / 9.0, 1e-9);
    const QRectF before = *model.region();
    // The right edge handle with Shift keeps the region's own proportions.
    model.press(CaptureRegionGeometry::handles(before)[3]);
    model.drag({before.right() + 100, before.center().y()}, true);
    EXPECT_NEAR(model.region()->width() / model.region()->height(), before.width() / before.height(), 1e-9);
}

// A flat region's proportions are 0 or ∞; Shift then resizes freely instead
// of ending in a 0/0 region.
TEST(CaptureCanvasModel, ShiftOnAFlatRegionResizesFreely)
{
    struct Case {
        const char* name;
        QPointF dragTo;
        QPointF grab;
        QPointF resizeTo;
        QRectF expected;
    };
    const Case cases[] = {
        {"no height", {800, 400}, {800, 400}, {900, 600}, {400, 400, 500, 200}},
        {"no width", {400, 800}, {400, 800}, {600, 900}, {400, 400, 200, 500}},
    };
    for (const Case& c : cases) {
        auto model = canvas(Mode::region);
        dragRegion(model, {400, 400}, c.dragTo);
        model.press(c.grab);
        ASSERT_TRUE(model.resizing()) << c.name;
        model.drag(c.resizeTo, true);
        EXPECT_EQ(*model.region(), c.expected) << c.name;
    }
}

TEST(CaptureCanvasModel, ChosenRatioHoldsWhileDraggingTowardsTheTopLeft)
{
    auto model = canvas(Mode::region);
    model.chooseRatio(1);
    dragRegion(model, {1500, 900}, {-400, -300});
    const QRectF r = *model.region();
    EXPECT_GE(r.left(), 0);
    EXPECT_GE(r.top(), 0);
    EXPECT_NEAR(r.width() / r.height(), 16.0 / 9.0, 1e-9);
    EXPECT_EQ(model.sizeLabel(), QStringLiteral("%1 × %2  |  16:9").arg(qRound(r.width())).arg(qRound(r.height())));
    model.chooseRatio(3);
    EXPECT_EQ(model.region()->topLeft(), r.topLeft()) << "refitted from the top left";
    EXPECT_DOUBLE_EQ(model.region()->width(), model.region()->height());
}

TEST(CaptureCanvasModel, SnapsToCentreLinesAndWindowEdgesOnEachMonitor)
{
    const auto straddling = titledWindow(1, QRect(1900, 300, 400, 300));
    EXPECT_EQ(canvas(Mode::region, {straddling}, left).snap({1895, 1000}).x(), 1900);
    EXPECT_EQ(canvas(Mode::region, {straddling}, right).snap({385, 1000}).x(), 380);
    EXPECT_EQ(canvas(Mode::region).snap({951, 531}), QPointF(960, 540));
    EXPECT_EQ(canvas(Mode::region).snap({950, 529}), QPointF(950, 529));
}

TEST(CaptureCanvasModel, ModeSwitchKeepsOnlyTheRegion)
{
    auto model = canvas(Mode::region, {titledWindow(1, QRect(100, 100, 400, 300))});
    dragRegion(model, {600, 600}, {900, 900});
    model.setMode(Mode::window);
    model.press({200, 200});
    ASSERT_TRUE(model.selectedWindow());
    model.setMode(Mode::region);
    EXPECT_FALSE(model.selectedWindow());
    EXPECT_EQ(model.region(), QRectF(600, 600, 300, 300));
    EXPECT_EQ(model.hint(), "Ziehen zum Anpassen · Umschalt hält das Verhältnis · Leertaste startet");
}

TEST(CaptureCanvasModel, SizeLabelCountsBackingPixels)
{
    auto model = canvas(Mode::region, {}, left, 2);
    dragRegion(model, {100, 100}, {300, 250});
    EXPECT_EQ(model.sizeLabel(), "400 × 300");
}

TEST(CaptureCanvasModel, LabelBoxes)
{
    struct Case {
        const char* name;
        double textWidth;
        QRectF rect;
        bool centred;
        QRectF expected;
    };
    const Case cases[] = {
        {"centred", 84, {100, 100, 400, 200}, true, {250, 189, 100, 22}},
        {"above the corner", 84, {100, 100, 400, 200}, false, {100, 74, 100, 22}},
        {"inside near the top", 84, {100, 27, 400, 200}, false, {100, 33, 100, 22}},
        {"kept off the right edge", 84, {1880, 100, 40, 200}, false, {1814, 74, 100, 22}},
        {"kept off the left edge", 84, {0, 100, 40, 200}, true, {6, 189, 100, 22}},
        {"at least 20 wide", 0, {100, 100, 400, 200}, false, {100, 74, 20, 22}},
        {"at most the canvas less 12", 5000, {100, 100, 400, 200}, false, {6, 74, 1908, 22}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptureCanvasModel::labelBox(c.textWidth, c.rect, c.centred, 1920), c.expected) << c.name;
}
