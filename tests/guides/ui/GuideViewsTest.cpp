#include "GuideViewsFixture.h"
#include "commands/palette/CommandRun.h"
#include "commands/palette/EditorCommandList.h"
#include "editor/inspectors/EditorInspector.h"
#include "editor/inspectors/InspectorTabs.h"
#include "editor/window/EditorPreviewSettings.h"
#include "editor/window/EditorView.h"
#include "guides/session/GuideFacet.h"
#include "guides/ui/GuideActions.h"
#include "guides/ui/GuideCard.h"
#include "guides/ui/GuideCardList.h"
#include "guides/ui/GuideEditor.h"
#include "guides/ui/GuideTextField.h"
#include "guides/ui/StepInspector.h"
#include "guides/ui/StepsTab.h"
#include "platform/fs/FileSystemError.h"
#include "platform/settings/SettingsStore.h"
#include "render/raster/RasterTestSupport.h"
#include "support/media/MediaFixtures.h"
#include "support/ui/MisreadControls.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/DoubleSlider.h"

#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

using namespace vido;
using namespace vido::test;

namespace {

// Waits that run only when the test says so.
struct ManualTimer {
    QList<std::function<void()>> pending;

    GuidePreview::Timer timer()
    {
        return [this](QObject*, int, std::function<void()> then) { pending.append(std::move(then)); };
    }
    void fire()
    {
        const auto due = std::exchange(pending, {});
        for (const auto& then : due)
            then();
    }
};

QStringList visibleTexts(QWidget* root)
{
    QCoreApplication::processEvents();
    QStringList texts;
    for (QLabel* label : root->findChildren<QLabel*>())
        if (label->isVisibleTo(root) && !label->text().isEmpty())
            texts.append(label->text());
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(root) && !button->text().isEmpty())
            texts.append(button->text());
    return texts;
}

struct GuideViewsTest : GuideViews {
    std::atomic<int> renders = 0;
    ManualTimer clock;

    GuideEditor::Services services()
    {
        GuideEditor::Services s;
        s.editing.confirmPrivacy = []() -> QCoro::Task<bool> { co_return true; };
        s.editing.savePanel = [](QString, QString) -> QCoro::Task<std::optional<QString>> {
            co_return QStringLiteral("/tmp/x.pdf");
        };
        s.editing.folderPanel = [](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
        s.editing.reveal = [](const QString&) {};
        s.editing.write = [](GuideFormat, const GuideContent&, const EditingProject&, const QString&, const QString&,
                             const std::optional<DemoLink>&) {};
        s.renderer = [this](const GuidePreview::Request&) {
            ++renders;
            return redPng(32, 18);
        };
        s.timer = clock.timer();
        return s;
    }
};

} // namespace

TEST_F(GuideViewsTest, StepTabShowsWhatTheProjectHas)
{
    struct Case {
        const char* name;
        std::function<void(EditingProject&)> change;
        bool button;
        bool hint;
        bool empty;
    };
    const QList<Case> cases{
        {"steps", [](EditingProject&) {}, true, false, false},
        {"no step document", [](EditingProject& p) { p.steps.reset(); }, false, true, false},
        {"no step document, a guide", [](EditingProject& p) {
             p.steps.reset();
             p.guide = GuideDocument();
         }, true, true, false},
        {"no steps recorded", [](EditingProject& p) { p.steps->steps.clear(); }, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installChanged([&](EditingProject& p) {
            p.steps = StepBuilder::build(input, StepDocument::Language::de, {});
            p.guide.reset();
            c.change(p);
        });
        StepInspector tab(session, models());
        tab.resize(360, 600);
        const QStringList texts = visibleTexts(&tab);
        EXPECT_EQ(texts.contains(QStringLiteral("Anleitung öffnen")), c.button);
        EXPECT_EQ(texts.filter(QStringLiteral("Schrittdaten aufzeichnen")).size(), c.hint ? 1 : 0);
        EXPECT_EQ(texts.filter(QStringLiteral("keine Schrittdaten erfasst")).size(), c.empty ? 1 : 0);
    }

    // A click on a step seeks to its time; the button opens the sheet.
    installChanged([&](EditingProject& p) { p.steps = StepBuilder::build(input, StepDocument::Language::de, {}); });
    StepInspector tab(session, models());
    tab.resize(360, 600);
    tab.show();
    ASSERT_TRUE(settle([&] { return tab.inspection().eventTimes().size() == 6 && tab.list()->model()->rowCount() == 4; }));
    tab.sync();
    EXPECT_TRUE(tab.list()->model()->index(2, 0).data().toString().startsWith(QStringLiteral("0:02.50")));
    const QRect second = tab.list()->visualRect(tab.list()->model()->index(2, 0));
    QTest::mouseClick(tab.list()->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_TRUE(settle([&] { return std::abs(rig.player->seeks.isEmpty() ? -1 : rig.player->seeks.last() - 2.5) < 1e-9; }));
    tab.findChild<BriskButton*>()->click();
    EXPECT_TRUE(GuideFacet(session).showingGuide());
}

// A step reworded elsewhere changes its row only; a step less resets the list.
TEST_F(GuideViewsTest, StepRowsChangeInPlaceWhileTheStepsKeepTheirPlaces)
{
    StepInspector tab(session, models());
    tab.resize(360, 600);
    tab.show();
    QAbstractItemModel* rows = tab.list()->model();
    ASSERT_TRUE(settle([&] { return rows->index(2, 0).data().toString().startsWith(QStringLiteral("0:02.50")); }));
    QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
    QSignalSpy changes(rows, &QAbstractItemModel::dataChanged);

    installChanged([](EditingProject& p) { p.steps->steps[2].improved = QStringLiteral("Benenne den Ordner um."); });
    tab.sync();
    EXPECT_EQ(rows->index(2, 0).data().toString(), QStringLiteral("0:02.50  Benenne den Ordner um."));
    EXPECT_TRUE(resets.isEmpty());
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex().row(), 2);
    EXPECT_EQ(changes[0][1].toModelIndex().row(), 2);

    installChanged([](EditingProject& p) { p.steps->steps.removeAt(1); });
    tab.sync();
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(rows->rowCount(), 3);
    EXPECT_EQ(rows->index(1, 0).data().toString(), QStringLiteral("0:02.50  Benenne den Ordner um."));
}

TEST_F(GuideViewsTest, ClosingInAnyWayWritesEveryDraft)
{
    for (const char* way : {"button", "escape", "window"}) {
        SCOPED_TRACE(way);
        installChanged([](EditingProject& p) { p.guide.reset(); });
        GuideEditor sheet(session, services());
        sheet.show();
        // The cards out of view come after the first frame.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.cards().size() == 4; }));
        const QList<GuideCard*> cards = sheet.cards();
        cards[1]->textField()->editor()->setPlainText(QStringLiteral("Erster Entwurf"));
        cards[3]->textField()->editor()->setPlainText(QStringLiteral("Dritter Entwurf"));
        EXPECT_TRUE(session.undoStack().isEmpty());
        if (QLatin1String(way) == QLatin1String("button"))
            sheet.closeButton()->click();
        else if (QLatin1String(way) == QLatin1String("escape"))
            QTest::keyClick(&sheet, Qt::Key_Escape);
        else
            sheet.close();
        EXPECT_FALSE(sheet.isVisible());
        EXPECT_EQ(session.undoStack().size(), 2);
        EXPECT_EQ(session.project().guide->rows[1].text, QStringLiteral("Erster Entwurf"));
        EXPECT_EQ(session.project().guide->rows[3].text, QStringLiteral("Dritter Entwurf"));
    }
}

TEST_F(GuideViewsTest, ASliderDragWritesOnceOnRelease)
{
    GuideEditor sheet(session, services());
    sheet.resize(920, 720);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    DoubleSlider* slider = sheet.cards()[1]->slider();
    const QRectF track = slider->trackRect();
    const int y = int(track.center().y());
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(int(track.left() + 10), y));
    for (int x = int(track.left() + 20); x < int(track.right() - 10); x += 15)
        QTest::mouseMove(slider, QPoint(x, y));
    EXPECT_TRUE(session.undoStack().isEmpty());
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(int(track.right() - 10), y));
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_GT(session.project().guide->rows[1].imageTime.value_or(0), 8);
    // Each key step is its own edit.
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Left);
    EXPECT_EQ(session.undoStack().size(), 2);
}

// Sixty clicks: more rows than a view holds. Cards exist for the rows near
// the view only and are handed on as it scrolls; drafts live in the rows.
TEST_F(GuideViewsTest, ALongGuideBuildsTheCardsNearTheViewAndHandsThemOn)
{
    installChanged([](EditingProject& p) {
        InputRecording many;
        many.recordsSteps = true;
        for (int i = 0; i < 60; ++i) {
            RecordedInputEvent event;
            event.seconds = i * 0.15;
            event.kind = RecordedInputEvent::Kind::buttonDown;
            event.id = Uuid::create();
            event.stepTarget = button(QStringLiteral("Knopf %1").arg(i).toUtf8().constData());
            many.events.append(event);
        }
        p.input = many;
        p.steps = StepBuilder::build(many, StepDocument::Language::de, {});
        p.guide.reset();
    });
    GuideEditor sheet(session, services());
    sheet.resize(920, 720);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    const QList<GuideRow> rows = sheet.editing().currentRows();
    ASSERT_GE(rows.size(), 60);
    // Each row's heading as its card shows it.
    QStringList expected;
    for (const GuideContent::Part& part : sheet.editing().content().parts)
        expected.append(part.number ? QStringLiteral("Schritt %1").arg(*part.number) : QStringLiteral("Zwischenüberschrift"));
    const auto title = [](GuideCard* card) { return card->findChild<QLabel*>()->text(); };
    QList<GuideCard*> cards = sheet.cards();
    ASSERT_FALSE(cards.isEmpty());
    EXPECT_LT(cards.size(), 15);
    EXPECT_EQ(title(cards.first()), expected.first());
    cards.first()->textField()->editor()->setPlainText(QStringLiteral("Entwurf oben"));

    // Tab walks the cards in the rows' order, each control scrolled into view.
    QWidget* viewport = sheet.cardList()->viewport();
    cards.first()->textField()->editor()->setFocus();
    QStringList reached;
    for (int i = 0; i < 120; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !viewport->isAncestorOf(focus))
            continue;
        const QRect area(focus->mapTo(viewport, QPoint(0, 0)), focus->size());
        EXPECT_TRUE(viewport->rect().contains(area)) << i;
        for (GuideCard* card : sheet.cards())
            if (card->isAncestorOf(focus) && (reached.isEmpty() || reached.last() != title(card)))
                reached.append(title(card));
    }
    ASSERT_GE(reached.size(), 6);
    for (qsizetype i = 0; i < reached.size(); ++i)
        EXPECT_EQ(reached[i], expected[i]);
    EXPECT_EQ(session.undoStack().size(), 1) << "leaving the field took the draft";
    session.undo();
    EXPECT_TRUE(session.undoStack().isEmpty());
    sheet.editing().setDraft(rows.first().id, QStringLiteral("Entwurf oben"));

    // At the end: the last rows have cards, made from the ones that left.
    QScrollBar* bar = sheet.cardList()->verticalScrollBar();
    for (int value = 0; value <= bar->maximum(); value += 150)
        bar->setValue(value);
    bar->setValue(bar->maximum());
    cards = sheet.cards();
    ASSERT_FALSE(cards.isEmpty());
    EXPECT_EQ(title(cards.last()), expected.last());
    EXPECT_EQ(cards.last()->textField()->editor()->toPlainText(), rows.last().text);
    EXPECT_EQ(cards.last()->slider()->accessibleName(), QStringLiteral("Bildzeitpunkt"));
    EXPECT_LT(sheet.findChildren<GuideCard*>().size(), 30);
    const QRect last(cards.last()->mapTo(viewport, QPoint(0, 0)), cards.last()->size());
    EXPECT_TRUE(viewport->rect().contains(last.bottomLeft()));

    // Back at the top the first card shows the draft again; a row edit there is one edit.
    bar->setValue(0);
    cards = sheet.cards();
    EXPECT_EQ(title(cards.first()), expected.first());
    EXPECT_EQ(cards.first()->textField()->editor()->toPlainText(), QStringLiteral("Entwurf oben"));
    cards[1]->menuButton()->menu()->actions()[2]->trigger();
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_EQ(sheet.editing().currentRows().size(), rows.size() - 1);
    EXPECT_TRUE(settle([&] {
        return sheet.cards().size() > 1 && sheet.cards()[1]->textField()->editor()->toPlainText() == rows[2].text;
    }));
    EXPECT_EQ(title(sheet.cards()[1]), expected[1]);
}

// A card at rest is drawn by its list from a picture that follows what its
// controls show; the pointer wakes it, and a press on it reaches the control.
TEST_F(GuideViewsTest, ACardAtRestShowsItsControlsAsTheyAreAndWakesToThePointer)
{
    GuideEditor sheet(session, services());
    sheet.resize(920, 720);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    QWidget* viewport = sheet.cardList()->viewport();
    GuideCard* card = sheet.cards()[1];
    // The first frame shows the cards as they are; they rest after it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->resting(); }));
    // Each card's picker and picture time read by their labels, the time as written.
    EXPECT_EQ(misreadControls(&sheet), QStringList());
    QPlainTextEdit* editor = card->textField()->editor();
    const QRect field(editor->mapTo(viewport, QPoint(0, 0)), editor->size());
    EXPECT_EQ(viewport->childAt(field.center()), nullptr) << "the pointer reaches the list";
    // What the window shows, as flushed to the screen.
    const auto onScreen = [&] {
        const QRect area(viewport->mapTo(&sheet, field.topLeft()), field.size());
        return sheet.screen()->grabWindow(sheet.winId(), area.x(), area.y(), area.width(), area.height()).toImage();
    };
    const QImage before = onScreen();
    editor->setPlainText(QStringLiteral("Ein ganz anderer Satz, viel länger als der erste."));
    EXPECT_TRUE(QTest::qWaitFor([&] { return onScreen() != before; })) << "the picture shows the new text";
    EXPECT_TRUE(card->resting());

    QTest::mouseMove(viewport, field.center());
    EXPECT_FALSE(card->resting());
    EXPECT_EQ(viewport->childAt(field.center()), editor->viewport());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(card, &leave);
    EXPECT_TRUE(card->resting());

    // "Nach unten" on the card at rest: one edit, the row one place lower.
    const Uuid row = card->row();
    QWidget* down = nullptr;
    for (auto* button : card->findChildren<QAbstractButton*>())
        if (button->accessibleName() == QStringLiteral("Nach unten"))
            down = button;
    ASSERT_NE(down, nullptr);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, down->mapTo(viewport, down->rect().center()));
    EXPECT_FALSE(card->resting());
    ASSERT_EQ(session.undoStack().size(), 1);
    EXPECT_EQ(session.project().guide->rows[2].id, row);
}

// A card at rest is masked, so the list paints what lies under it. A draft
// makes its card taller by its "Text übernehmen" button; leaving the field
// takes the draft, and the card, at rest by then, shrinks back. After that,
// its undo and the last row's deletion the window shows what a fresh paint of
// the list shows: nothing of a card stays where it was before.
TEST_F(GuideViewsTest, ACardAtRestThatShrinksOrGoesLeavesNothingBehind)
{
    GuideEditor sheet(session, services());
    sheet.resize(920, 720);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.cards().size() > 1 && sheet.cards()[0]->resting(); }));
    // Step images loaded: nothing on the list animates.
    ASSERT_TRUE(settle([&] {
        clock.fire();
        const QList<GuideCard*> cards = sheet.cards();
        return std::all_of(cards.begin(), cards.end(), [](GuideCard* card) {
            return card->preview()->isHidden() || !card->preview()->image().isNull();
        });
    }));
    // The first step, under a heading.
    GuideCard* first = sheet.cards()[1];
    const int height = first->height();
    QPlainTextEdit* editor = first->textField()->editor();
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, QStringLiteral(" Dann auf Speichern."));
    ASSERT_TRUE(settle([&] { return first->height() > height; }));
    // Painted with the button, as the user saw it.
    QCoreApplication::processEvents();

    sheet.exportButton()->setFocus();
    ASSERT_TRUE(settle([&] { return first->resting() && first->height() == height; }));
    ASSERT_EQ(session.undoStack().size(), 1);
    QWidget* viewport = sheet.cardList()->viewport();
    const auto onScreen = [&] {
        QCoreApplication::processEvents();
        const QPoint at = viewport->mapTo(&sheet, QPoint());
        return sheet.screen()->grabWindow(sheet.winId(), at.x(), at.y(), viewport->width(), viewport->height()).toImage();
    };
    // The lines of the list that differ from a fresh paint of it.
    const auto staleLines = [&] {
        const QImage shown = onScreen();
        viewport->repaint();
        const QImage fresh = onScreen();
        int stale = 0;
        for (int y = 0; y < std::min(shown.height(), fresh.height()); ++y)
            stale += std::memcmp(shown.constScanLine(y), fresh.constScanLine(y), shown.bytesPerLine()) != 0;
        return stale;
    };
    EXPECT_EQ(staleLines(), 0) << "after the draft was taken";
    session.undo();
    ASSERT_TRUE(settle([&] { return !editor->toPlainText().contains(QStringLiteral("Speichern")); }));
    EXPECT_EQ(staleLines(), 0) << "after its undo";

    // The last row deleted where the list shows all: its card goes, and no card takes its place.
    sheet.resize(920, 1300);
    ASSERT_TRUE(settle([&] {
        const QList<GuideCard*> cards = sheet.cards();
        return cards.size() == 4 && cards.last()->resting()
            && viewport->rect().contains(QRect(cards.last()->pos(), cards.last()->size()));
    }));
    QCoreApplication::processEvents();
    for (QAction* action : sheet.cards().last()->menuButton()->menu()->actions())
        if (action->text() == QStringLiteral("Löschen"))
            action->trigger();
    ASSERT_TRUE(settle([&] { return sheet.cards().size() == 3; }));
    EXPECT_EQ(staleLines(), 0) << "after the last row was deleted";
}

TEST_F(GuideViewsTest, CloseIsRefusedWhileExporting)
{
    GuideEditor::Services s = services();
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    s.editing.write = [open](GuideFormat, const GuideContent&, const EditingProject&, const QString&, const QString&,
                             const std::optional<DemoLink>&) { open.wait(); };
    GuideEditor sheet(session, s);
    sheet.show();
    sheet.exportButton()->click();
    ASSERT_TRUE(settle([&] { return sheet.editing().exporting(); }));
    sheet.sync();
    EXPECT_FALSE(sheet.closeButton()->isEnabled());
    EXPECT_FALSE(sheet.exportButton()->isEnabled());
    QTest::keyClick(&sheet, Qt::Key_Escape);
    sheet.close();
    EXPECT_TRUE(sheet.isVisible());
    gate.set_value();
    ASSERT_TRUE(settle([&] { return !sheet.editing().exporting(); }));
    EXPECT_EQ(sheet.editing().message(), QStringLiteral("PDF gespeichert."));
}

TEST_F(GuideViewsTest, AFailureReadsWholeInTheSmallestSheet)
{
    GuideEditor::Services s = services();
    const QString picture = QStringLiteral("/run/user/1000/vido-4711/guide-%1/schritt-01.png").arg(Uuid::create().toString());
    s.editing.write = [picture](GuideFormat, const GuideContent&, const EditingProject&, const QString&, const QString&,
                                const std::optional<DemoLink>&) { throw FileSystemError(ENOSPC, "open", picture); };
    GuideEditor sheet(session, s);
    sheet.resize(sheet.minimumSize());
    sheet.show();
    sheet.exportButton()->click();
    ASSERT_TRUE(settle([&] { return !sheet.editing().exporting(); }));
    sheet.sync();
    QApplication::processEvents();
    const QString message = sheet.editing().message();
    ASSERT_TRUE(message.endsWith(FileSystemError(ENOSPC, "open", picture).message().section(u':', -1)));
    QLabel* shown = nullptr;
    for (auto* label : sheet.findChildren<QLabel*>())
        if (label->text() == message)
            shown = label;
    ASSERT_TRUE(shown && shown->isVisible());
    const QRect room = shown->contentsRect();
    const QRect needed = shown->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, message);
    EXPECT_LE(needed.height(), room.height()) << "the reason is cut";
    EXPECT_TRUE(sheet.rect().contains(QRect(shown->mapTo(&sheet, QPoint()), shown->size())));
}

TEST_F(GuideViewsTest, PreviewRendersARequestThatStaysTheSame)
{
    GuidePreview preview(services().renderer, clock.timer());
    GuidePreview::Request request{.movie = QStringLiteral("/m.mp4"), .plan = {}, .crop = std::nullopt, .covers = {}};
    for (int i = 0; i < 20; ++i) {
        request.plan.time = i * 0.1;
        preview.setRequest(request);
    }
    clock.fire();
    ASSERT_TRUE(settle([&] { return !preview.image().isNull(); }));
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(preview.accessibleName(), QStringLiteral("Schrittbild 1"));

    // An equal request keeps the picture; a change of the covers renders again.
    preview.setRequest(request);
    EXPECT_FALSE(preview.image().isNull());
    EXPECT_TRUE(clock.pending.isEmpty());
    CoverRegion cover;
    request.covers.append(cover);
    preview.setRequest(request);
    EXPECT_TRUE(preview.image().isNull());
    clock.fire();
    ASSERT_TRUE(settle([&] { return !preview.image().isNull(); }));
    EXPECT_EQ(renders, 2);
}

TEST_F(GuideViewsTest, PreviewOfARealMovieAndOfAnUnreadableOne)
{
    GuidePreview real(&GuidePreview::render, clock.timer());
    GuideImagePlan plan;
    plan.time = 1;
    plan.point = QPointF(0.5, 0.5);
    real.setRequest({.movie = fixturePath(Fixture::barcode60), .plan = plan, .crop = std::nullopt, .covers = {}});
    GuidePreview broken(&GuidePreview::render, clock.timer());
    broken.setRequest({.movie = QStringLiteral("/nicht/da.mp4"), .plan = plan, .crop = std::nullopt, .covers = {}});
    clock.fire();
    ASSERT_TRUE(settle([&] { return !real.image().isNull() && broken.failed(); }));
    EXPECT_TRUE(visibleTexts(&broken).contains(QStringLiteral("Schrittbild nicht verfügbar")));
    // The ring around the click point is drawn in the accent of the step images.
    const QImage image = real.image();
    int coloured = 0;
    for (int x = 0; x < image.width(); ++x) {
        const QColor pixel = image.pixelColor(x, image.height() / 2);
        coloured += pixel.saturation() > 120;
    }
    EXPECT_GT(coloured, 2);
}

// The editor window's view with the steps tab and the guide sheet as main.cpp
// puts them together; clicks and typing go through the event loop.
TEST_F(GuideViewsTest, TheTabTheSheetAnEditAndItsUndoInTheEditorWindow)
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("settings.json")));
    EditorPreviewSettings preview(settings, session);
    InspectorTabs tabs;
    registerStepsTab(tabs, models());
    EditorWindowServices windowServices;
    windowServices.parts.inspector = [&tabs](EditorSession& s, QWidget* parent) -> QWidget* {
        return new EditorInspector(s, tabs, parent);
    };
    windowServices.parts.guide = [this](EditorSession& s, QWidget* parent) -> QDialog* {
        return new GuideEditor(s, services(), parent);
    };
    QWidget window;
    auto* view = new EditorView(session, preview, std::move(windowServices), &window);
    window.resize(1360, 850);
    view->resize(1360, 850);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    session.setInspector(vido::Inspector::steps);

    BriskButton* open = nullptr;
    ASSERT_TRUE(settle([&] {
        for (BriskButton* button : window.findChildren<BriskButton*>())
            if (button->text() == QStringLiteral("Anleitung öffnen") && button->isVisible())
                open = button;
        return open != nullptr;
    }));
    QTest::mouseClick(open, Qt::LeftButton);
    GuideEditor* sheet = nullptr;
    ASSERT_TRUE(settle([&] {
        sheet = window.findChild<GuideEditor*>();
        return sheet && sheet->isVisible() && sheet->cards().size() == 4;
    }));
    EXPECT_TRUE(sheet->isModal());

    GuideTextField* field = sheet->cards()[1]->textField();
    QTest::mouseClick(field->editor()->viewport(), Qt::LeftButton);
    QTest::keyClick(field->editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field->editor(), QStringLiteral("Lege einen Ordner an."));
    EXPECT_TRUE(session.undoStack().isEmpty()) << "a draft until it is taken";
    ASSERT_TRUE(field->saveButton()->isVisible());
    QTest::mouseClick(field->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(session.project().guide);
    EXPECT_EQ(session.project().guide->rows[1].text, QStringLiteral("Lege einen Ordner an."));
    EXPECT_EQ(session.undoStack().size(), 1);

    QPushButton* undo = nullptr;
    for (QPushButton* button : sheet->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Rückgängig"))
            undo = button;
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(settle([&] { return undo->isEnabled(); }));
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_FALSE(session.project().guide);
    EXPECT_TRUE(settle([&] { return field->editor()->toPlainText() != QStringLiteral("Lege einen Ordner an."); }));

    QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(settle([&] { return !GuideFacet(session).showingGuide() && !window.findChild<GuideEditor*>(); }));
    EXPECT_TRUE(session.undoStack().isEmpty()) << "closing stored no draft";

    // The palette's command opens the sheet again, from another tab.
    CommandRegistry registry;
    registerGuideActions(registry, session);
    const QList<EditorCommand> palette = paletteCommands(registry);
    const auto guide = std::find_if(palette.begin(), palette.end(),
                                    [](const EditorCommand& c) { return c.id == QStringLiteral("action.guide"); });
    ASSERT_NE(guide, palette.end());
    session.setInspector(vido::Inspector::audio);
    EXPECT_TRUE(runEditorCommand(*guide, session, settings));
    EXPECT_EQ(session.inspector(), vido::Inspector::steps);
    EXPECT_TRUE(settle([&] {
        sheet = window.findChild<GuideEditor*>();
        return sheet && sheet->isVisible() && !sheet->cards().isEmpty();
    }));
    sheet->closeButton()->click();
    EXPECT_TRUE(settle([&] { return !GuideFacet(session).showingGuide(); }));
}

// Titles of every length from 1 to 32 letters: whatever the font, some rows
// come out nearly as wide as the list. Each row wraps its text within the
// list, before and after a switch of the step language.
TEST_F(GuideViewsTest, StepRowsWrapTheirTextWithinTheListInEitherLanguage)
{
    installChanged([&](EditingProject& p) {
        QList<RecordedInputEvent> events;
        for (int length = 1; length <= 32; ++length) {
            RecordedInputEvent event = p.input->events[0];
            event.seconds = length;
            event.id = Uuid::create();
            event.stepTarget->title = QStringLiteral("Neuer Ordner mit Namen und Datum").left(length);
            events.append(event);
        }
        p.input->events = events;
        p.steps = StepBuilder::build(*p.input, StepDocument::Language::de, {});
    });
    StepInspector tab(session, models());
    tab.resize(260, 700);
    tab.show();
    for (const auto language : {StepDocument::Language::de, StepDocument::Language::en}) {
        SCOPED_TRACE(rawValue(language));
        tab.inspection().setLanguage(language);
        QAbstractItemModel* rows = tab.list()->model();
        ASSERT_TRUE(settle([&] {
            return rows->rowCount() == 33 && rows->index(32, 0).data().toString().endsWith(steps().value(32).guideText())
                && tab.list()->visualRect(rows->index(32, 0)).isValid();
        }));
        QCoreApplication::processEvents();
        for (int row = 0; row < rows->rowCount(); ++row) {
            const QRect rect = tab.list()->visualRect(rows->index(row, 0));
            EXPECT_LE(rect.right(), tab.list()->viewport()->width()) << rows->index(row, 0).data().toString().toStdString();
        }
    }
}
