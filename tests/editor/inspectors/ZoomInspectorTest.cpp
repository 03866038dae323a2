#include "editor/inspectors/EditorMoreOptions.h"
#include "editor/inspectors/InspectorFixture.h"
#include "editor/inspectors/ZoomCard.h"
#include "editor/inspectors/ZoomInspector.h"
#include "editor/inspectors/ZoomList.h"
#include "ui/kit/ColourWell.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/kit/EditorIconButton.h"
#include "ui/kit/EditorSegments.h"
#include "ui/kit/InspectorForm.h"
#include "ui/kit/MiddleElidedLabel.h"
#include "ui/kit/SliderRow.h"
#include "ui/kit/StepperRow.h"
#include "ui/kit/ThemeSwitch.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace vido {
namespace {

using test::withZooms;
using test::zoomAt;
using test::ZoomRig;

// The zoom tab on a rig, shown and settled.
struct ZoomTab {
    ZoomRig rig;
    ZoomInspector view;

    explicit ZoomTab(const EditingProject& project = {}, std::optional<int> select = std::nullopt, double length = 60)
        : rig(project, length)
        , view(rig.session)
    {
        if (select)
            rig.zooms.setSelectedZoomID(rig.session.project().zooms[*select].id);
        view.resize(312, 900);
        view.show();
        settle();
    }
    EditorSession& session() { return rig.session; }
    void settle() { QApplication::processEvents(); }
    InspectorForm* card() { return view.card()->settings(); }
    SliderRow* slider(const char* id) { return static_cast<SliderRow*>(card()->control(QString::fromLatin1(id))); }
    EditorSegments* segments(const char* id)
    {
        return static_cast<EditorSegments*>(card()->control(QString::fromLatin1(id)));
    }
    QWidget* row(InspectorForm* form, const char* id)
    {
        for (int i = 0; i < form->settings().size(); ++i)
            if (form->settings()[i].shape.identifier == QLatin1String(id))
                return form->row(i);
        return nullptr;
    }
    QWidget* loupe(const char* id) { return view.card()->loupeForm()->control(QString::fromLatin1(id)); }
    QWidget* defaults(const char* id) { return view.defaultsForm()->control(QString::fromLatin1(id)); }
};

TEST(ZoomInspector, AnEmptyProjectShowsTheListHeaderTheHintAndTheAddButton)
{
    ZoomTab tab;
    EXPECT_FALSE(tab.view.card()->isVisible());
    EXPECT_TRUE(tab.view.emptyText()->isVisible());
    EXPECT_EQ(tab.view.list()->height(), 0);
    const EditingProject before = tab.session().project();
    tab.view.addButton()->click();
    EXPECT_EQ(tab.session().project(), before);
    ASSERT_EQ(tab.rig.player().placementsBegun.size(), 1);
    EXPECT_EQ(tab.rig.player().placementsBegun[0], Placement::zoom(std::nullopt));
}

TEST(ZoomInspector, RowsInStartOrderWithTheirLabelsAndSelection)
{
    ZoomSegment typing = zoomAt(5, 1, QStringLiteral("keyboard"), ZoomSegment::Style::loupe);
    ZoomSegment sameStartFirst = zoomAt(2, 1, std::nullopt);
    ZoomSegment sameStartSecond = zoomAt(2, 3, QStringLiteral("manual"));
    sameStartSecond.magnification = 2.5;
    ZoomTab tab(withZooms({typing, sameStartFirst, sameStartSecond}));
    QList<QStringList> texts;
    for (ZoomListRow* row : tab.view.list()->rows())
        texts.append(row->texts());
    EXPECT_EQ(texts, (QList<QStringList>{{"0:02.00", "1,65×", "Vollbild", "Klick"},
                                         {"0:02.00", "2,50×", "Vollbild", "Manuell"},
                                         {"0:05.00", "2,00×", "Lupe", "Tippen"}}));
    EXPECT_FALSE(tab.view.emptyText()->isVisible());

    // A selection that no longer exists: no card, no highlighted row.
    tab.rig.zooms.setSelectedZoomID(Uuid::create());
    tab.settle();
    EXPECT_FALSE(tab.view.card()->isVisible());
    for (ZoomListRow* row : tab.view.list()->rows())
        EXPECT_FALSE(row->selected());

    // A click selects and moves the playhead into the zoom, also again.
    ZoomListRow* second = tab.view.list()->row(sameStartSecond.id);
    for (int click = 0; click < 2; ++click) {
        tab.rig.player().seeks.clear();
        QTest::mouseClick(second, Qt::LeftButton);
        tab.settle();
        EXPECT_EQ(tab.rig.zooms.selectedZoomID(), sameStartSecond.id);
        EXPECT_EQ(tab.rig.player().seeks, (QList<double>{2.45}));
    }
    EXPECT_TRUE(second->selected());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(second)->state().selected);
    EXPECT_EQ(tab.view.list()->row(sameStartSecond.id), second); // reused
    EXPECT_TRUE(tab.view.card()->isVisible());
    EXPECT_EQ(tab.view.card()->title()->text(), "Zoom 2 von 3");
    EXPECT_EQ(tab.view.card()->subtitle()->text(), QString::fromUtf8("ab 0:02.00 · manuell gesetzt"));
}

// With a zoom selected, nothing of its card is wider than the inspector's
// column (311 px beside the scroll bar): the subtitle wraps and stays whole.
TEST(ZoomInspector, TheSelectedZoomsCardFitsTheColumn)
{
    const int column = 311;
    for (const char* source : {"click", "keyboard", "manual"})
        for (const double start : {0.5, 3599.0}) {
            SCOPED_TRACE(std::string(source) + " " + std::to_string(start));
            ZoomTab tab(withZooms({zoomAt(start, 1, QString::fromLatin1(source))}), 0, 3600);
            tab.view.resize(column, 1200);
            tab.settle();
            EXPECT_LE(tab.view.minimumSizeHint().width(), column);
            ZoomCard* card = tab.view.card();
            ASSERT_TRUE(card->isVisible());
            EXPECT_LE(card->mapTo(&tab.view, QPoint(card->width(), 0)).x(), column);
            for (const QWidget* part : card->findChildren<QWidget*>()) {
                if (part->isVisibleTo(card)) {
                    EXPECT_LE(part->mapTo(card, QPoint(part->width(), 0)).x(), card->width())
                        << part->metaObject()->className() << " " << part->objectName().toStdString();
                }
            }
            const QLabel* subtitle = card->subtitle();
            EXPECT_TRUE(subtitle->text().endsWith(tab.rig.zooms.selectedZoom()->sourceLabel()));
            EXPECT_GE(subtitle->height(), subtitle->heightForWidth(subtitle->width()));
            for (const QString& word : subtitle->text().split(QLatin1Char(' ')))
                EXPECT_LE(subtitle->fontMetrics().horizontalAdvance(word), subtitle->width()) << word.toStdString();
        }
}

TEST(ZoomInspector, HeaderStepsAndTheirLimits)
{
    const struct {
        int zooms;
        int selected;
        const char* title;
        bool previous;
        bool next;
    } cases[] = {
        {1, 0, "Zoom 1 von 1", false, false},
        {3, 0, "Zoom 1 von 3", false, true},
        {3, 2, "Zoom 3 von 3", true, false},
        {3, 1, "Zoom 2 von 3", true, true},
    };
    for (const auto& c : cases) {
        QList<ZoomSegment> zooms;
        for (int i = 0; i < c.zooms; ++i)
            zooms.append(zoomAt(10.0 * i, 2));
        ZoomTab tab(withZooms(zooms), c.selected);
        ZoomCard* card = tab.view.card();
        EXPECT_EQ(card->title()->text(), c.title);
        EXPECT_EQ(card->previousButton()->isEnabled(), c.previous) << c.title;
        EXPECT_EQ(card->nextButton()->isEnabled(), c.next) << c.title;
    }

    ZoomTab tab(withZooms({zoomAt(0, 2), zoomAt(10, 2)}), 0);
    tab.view.card()->nextButton()->click();
    tab.settle();
    EXPECT_EQ(tab.view.card()->title()->text(), "Zoom 2 von 2");
}

TEST(ZoomInspector, TheSelectedZoomsValuesAndRanges)
{
    // Starting 0.05 s before the end: a duration slider of the single value 0.1.
    ZoomSegment late = zoomAt(59.95, 0.05);
    ZoomTab tab(withZooms({late}), 0);
    DoubleSlider* duration = tab.slider("zoom.duration")->slider();
    EXPECT_EQ(duration->minimum(), 0.1);
    EXPECT_EQ(duration->maximum(), 0.1);
    EXPECT_EQ(tab.slider("zoom.duration")->valueText(), "0,1 s");
    EXPECT_EQ(tab.slider("zoom.strength")->valueText(), QString::fromUtf8("1,65×"));
    EXPECT_EQ(tab.segments("zoom.style")->selectedIndex(), 0);
    const auto heading = [&] {
        for (QLabel* label : tab.view.findChildren<QLabel*>())
            if (label->text() == "Tempo der Fahrt")
                return label;
        return static_cast<QLabel*>(nullptr);
    };
    ASSERT_NE(heading(), nullptr);
    EXPECT_TRUE(heading()->isVisible());
    // No easing reads as mellow; a pick stores an easing.
    EXPECT_EQ(tab.segments("zoom.curve")->selectedIndex(), 1);
    emit tab.segments("zoom.curve")->picked(1);
    EXPECT_EQ(tab.session().project().zooms[0].easing, ZoomSegment::Easing::mellow);
    EXPECT_TRUE(static_cast<ThemeSwitch*>(tab.view.card()->settings()->control(QStringLiteral("zoom.enabled")))->isChecked());
    EXPECT_FALSE(tab.view.card()->loupeOptions()->isVisible());

    // Names for assistive technology.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(tab.view.card())->text(QAccessible::Name), "Ausgewählter Zoom");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(tab.segments("zoom.style"))->text(QAccessible::Name), "Zoomstil");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(tab.slider("zoom.strength")->slider())->text(QAccessible::Name),
              QString::fromUtf8("Stärke"));
}

TEST(ZoomInspector, ALoupeZoomShowsItsLensAndTheDefaultsOfOneWithout)
{
    ZoomTab tab(withZooms({zoomAt(1, 2, QStringLiteral("click"), ZoomSegment::Style::loupe)}), 0);
    EXPECT_FALSE(tab.row(tab.card(), "zoom.strength")->isVisible());
    EXPECT_TRUE(tab.row(tab.card(), "zoom.loupe.magnification")->isVisible());
    EXPECT_FALSE(tab.row(tab.card(), "zoom.curve")->isVisible());
    EXPECT_EQ(tab.slider("zoom.loupe.magnification")->valueText(), QString::fromUtf8("2,00×"));
    EXPECT_EQ(tab.slider("zoom.loupe.magnification")->slider()->minimum(), 1.5);
    EXPECT_TRUE(tab.view.card()->loupeOptions()->isVisible());
    tab.view.card()->loupeOptions()->setExpanded(true);
    EXPECT_EQ(static_cast<QComboBox*>(tab.loupe("zoom.loupe.shape"))->currentText(), "Kreis");
    EXPECT_TRUE(static_cast<ThemeSwitch*>(tab.loupe("zoom.loupe.follow"))->isChecked());
    EXPECT_EQ(static_cast<SliderRow*>(tab.loupe("zoom.loupe.size"))->valueText(), QString::fromUtf8("28\u00a0%"));
    EXPECT_EQ(static_cast<SliderRow*>(tab.loupe("zoom.loupe.shadow"))->valueText(), QString::fromUtf8("55\u00a0%"));
    const QColor border = static_cast<ColourWell*>(tab.loupe("zoom.loupe.color"))->colour();
    EXPECT_NEAR(border.redF(), 0.95, 1e-3);
    EXPECT_NEAR(border.blueF(), 1.0, 1e-3);
    EXPECT_FALSE(tab.session().project().zooms[0].loupe); // reading stores nothing

    // A pick keeps the other defaults.
    static_cast<ColourWell*>(tab.loupe("zoom.loupe.color"))->pick(QColor::fromRgbF(0.2f, 0.4f, 0.6f, 0.3f));
    const std::optional<LoupeOptions> stored = tab.session().project().zooms[0].loupe;
    ASSERT_TRUE(stored);
    EXPECT_NEAR(stored->color.green, 0.4, 1e-3);
    EXPECT_EQ(stored->size, 0.28);
    EXPECT_EQ(stored->shadow, 0.55);
}

TEST(ZoomInspector, AStoredLensValueOutsideTheRangeIsShownAndNotWritten)
{
    ZoomSegment zoom = zoomAt(1, 2, QStringLiteral("click"), ZoomSegment::Style::loupe);
    zoom.loupe = LoupeOptions();
    zoom.loupe->size = 0.9;
    ZoomTab tab(withZooms({zoom}), 0);
    tab.view.card()->loupeOptions()->setExpanded(true);
    tab.settle();
    auto* size = static_cast<SliderRow*>(tab.loupe("zoom.loupe.size"));
    EXPECT_EQ(size->valueText(), QString::fromUtf8("90\u00a0%"));
    EXPECT_EQ(size->slider()->value(), 0.9);
    EXPECT_EQ(tab.session().project().zooms[0].loupe->size, 0.9);
    EXPECT_TRUE(tab.session().undoStack().isEmpty());
    // The user's first move writes a value inside the range.
    QTest::keyClick(size->slider(), Qt::Key_Left);
    EXPECT_LE(tab.session().project().zooms[0].loupe->size, 0.45);
}

TEST(ZoomInspector, AStyleSwitchTrimsAndSwapsTheControls)
{
    ZoomTab tab(withZooms({zoomAt(10, 3), zoomAt(12, 4)}), 0);
    emit tab.segments("zoom.style")->picked(1);
    tab.settle();
    const EditingProject& project = tab.session().project();
    ASSERT_EQ(project.zooms.size(), 2);
    EXPECT_EQ(project.zooms[0].style, ZoomSegment::Style::loupe);
    EXPECT_EQ(project.zooms[1].start, 13);
    EXPECT_EQ(tab.rig.player().refreshes.size(), 1);
    EXPECT_TRUE(tab.row(tab.card(), "zoom.loupe.magnification")->isVisible());
    EXPECT_FALSE(tab.row(tab.card(), "zoom.curve")->isVisible());
    EXPECT_TRUE(tab.view.card()->loupeOptions()->isVisible());
}

TEST(ZoomInspector, DraggingStrengthIsOneUndoStep)
{
    ZoomSegment zoom = zoomAt(1, 2);
    zoom.magnification = 1.0;
    ZoomTab tab(withZooms({zoom}), 0);
    int writes = 0;
    QObject::connect(&tab.session(), &EditorSessionState::projectChanged, [&] { ++writes; });
    test::dragSlider(tab.slider("zoom.strength")->slider(), 0, 1, 15);
    tab.settle();
    EXPECT_GE(writes, 10);
    EXPECT_EQ(tab.session().project().zooms[0].magnification, 4.0);
    EXPECT_EQ(tab.slider("zoom.strength")->valueText(), QString::fromUtf8("4,00×"));
    EXPECT_EQ(tab.session().undoStack().size(), 1);
    tab.session().undo();
    tab.settle();
    EXPECT_EQ(tab.session().project().zooms[0].magnification, 1.0);
    EXPECT_EQ(tab.slider("zoom.strength")->valueText(), QString::fromUtf8("1,00×"));
}

TEST(ZoomInspector, DefaultsForNewZooms)
{
    EditingProject project;
    project.zoomDefaults = ZoomDefaults{ZoomSegment::Style::loupe, 1.65, ZoomSegment::Easing::mellow};
    ZoomTab tab(project);
    tab.view.moreOptions()->setExpanded(true);
    EXPECT_EQ(static_cast<QComboBox*>(tab.defaults("zoom.defaultStyle"))->currentText(), "Vollbild");
    EXPECT_EQ(static_cast<QComboBox*>(tab.defaults("zoom.defaultSpeed"))->currentText(), "Sanft");
    auto* strength = static_cast<StepperRow*>(tab.defaults("zoom.defaultStrength"));
    EXPECT_EQ(strength->text(), QString::fromUtf8("Stärke neuer Zooms 1,65×"));
    strength->incrementButton()->click();
    tab.settle();
    EXPECT_EQ(strength->text(), QString::fromUtf8("Stärke neuer Zooms 1,75×"));
    EXPECT_EQ(tab.session().project().zoomDefaults->style, ZoomSegment::Style::loupe);
    EXPECT_TRUE(tab.rig.player().refreshes.isEmpty());

    // "Zooms anzeigen" off, then undone: the preview follows both times.
    static_cast<QAbstractButton*>(tab.defaults("zoom.visible"))->click();
    tab.settle();
    EXPECT_FALSE(tab.session().project().zoomEnabled);
    EXPECT_EQ(tab.rig.player().refreshes.size(), 1);
    tab.session().undo();
    tab.settle();
    EXPECT_TRUE(tab.session().project().zoomEnabled);
    EXPECT_GE(tab.rig.player().refreshes.size(), 2);
}

TEST(ZoomInspector, RegenerationButtonsFollowTheRecording)
{
    const auto input = [](std::optional<KeyboardRecordingMode> mode) {
        InputRecording recording;
        recording.keyboardMode = mode;
        return recording;
    };
    const struct {
        const char* name;
        bool clicks;
        std::optional<InputRecording> input;
        bool clickButton;
        bool typingButton;
    } cases[] = {
        {"no clicks, no input", false, std::nullopt, false, false},
        {"clicks, mode off", true, input(KeyboardRecordingMode::off), true, false},
        {"shortcuts only", true, input(KeyboardRecordingMode::shortcuts), true, false},
        {"no mode", true, input(std::nullopt), true, false},
        {"every key", false, input(KeyboardRecordingMode::all), false, true},
    };
    for (const auto& c : cases) {
        EditingProject project;
        if (c.clicks)
            project.clicks = {{1, 0.5, 0.5, {}}};
        project.input = c.input;
        ZoomTab tab(project);
        EXPECT_EQ(tab.view.defaultsForm()->control(4)->isEnabled(), c.clickButton) << c.name;
        EXPECT_EQ(tab.view.defaultsForm()->control(5)->isEnabled(), c.typingButton) << c.name;
    }
}

TEST(ZoomInspector, RegeneratingClickZoomsTwiceKeepsTimesAndManualZooms)
{
    EditingProject project;
    project.clicks = {{3, 0.2, 0.3, {}}, {20, 0.7, 0.6, {}}};
    const ZoomSegment manual = zoomAt(40, 2, QStringLiteral("manual"));
    project.zooms = {manual};
    ZoomTab tab(project);
    auto* regenerate = static_cast<QAbstractButton*>(tab.view.defaultsForm()->control(4));
    const auto clickZooms = [&] {
        QList<std::tuple<double, double, double>> result;
        for (const ZoomSegment& zoom : tab.session().project().zooms)
            if (zoom.source == QStringLiteral("click"))
                result.append({zoom.start, zoom.x, zoom.y});
        return result;
    };
    regenerate->click();
    const auto first = clickZooms();
    const Uuid firstID = tab.session().project().zooms[0].id;
    regenerate->click();
    EXPECT_EQ(clickZooms(), first);
    EXPECT_EQ(first.size(), 2);
    EXPECT_NE(tab.session().project().zooms[0].id, firstID);
    EXPECT_TRUE(std::any_of(tab.session().project().zooms.begin(), tab.session().project().zooms.end(),
                            [&](const ZoomSegment& z) { return z.id == manual.id && z == manual; }));
}

TEST(ZoomList, OnlyRowsNearTheVisiblePartAreWidgets)
{
    EXPECT_EQ(zoomRowsInView(0, 36, 8, 0, 500, 4), std::make_pair(0, 0));
    EXPECT_EQ(zoomRowsInView(100, 36, 8, 0, 440, 0), std::make_pair(0, 10));
    EXPECT_EQ(zoomRowsInView(100, 36, 8, 440, 880, 2), std::make_pair(8, 22));
    EXPECT_EQ(zoomRowsInView(100, 36, 8, 4300, 4800, 4), std::make_pair(93, 100));

    QList<ZoomSegment> zooms;
    for (int i = 0; i < 300; ++i)
        zooms.append(zoomAt(i * 2.0, 1));
    ZoomRig rig(withZooms(zooms), 700);
    QScrollArea area;
    area.setWidgetResizable(true);
    auto* view = new ZoomInspector(rig.session);
    area.setWidget(view);
    area.resize(340, 600);
    area.show();
    QApplication::processEvents();
    ZoomList* list = view->list();
    EXPECT_EQ(list->height(), 300 * 36 + 299 * 8);
    EXPECT_LT(list->rows().size(), 30);
    EXPECT_EQ(list->rows().first()->texts()[0], "0:00.00");

    area.verticalScrollBar()->setValue(list->y() + 150 * 44);
    QApplication::processEvents();
    EXPECT_LT(list->rows().size(), 30);
    ASSERT_NE(list->row(zooms[150].id), nullptr);
    EXPECT_EQ(list->row(zooms[150].id)->y(), 150 * 44);
    EXPECT_EQ(list->row(zooms[0].id), nullptr);

    // A taller column shows the rows below at once.
    area.resize(340, 1200);
    QApplication::processEvents();
    const int bottom = list->mapFrom(area.viewport(), QPoint(0, area.viewport()->height() - 1)).y();
    ASSERT_NE(list->row(zooms[bottom / 44].id), nullptr);
}

} // namespace
} // namespace vido
