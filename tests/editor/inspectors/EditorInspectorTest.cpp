#include "commands/palette/PalettePart.h"
#include "editor/inspectors/CommandAnchor.h"
#include "editor/inspectors/EditorInspector.h"
#include "editor/inspectors/EditorMoreOptions.h"
#include "editor/inspectors/InspectorFixture.h"
#include "editor/inspectors/InspectorTabPicker.h"
#include "editor/inspectors/ZoomCard.h"
#include "editor/inspectors/ZoomInspector.h"
#include "editor/inspectors/ZoomList.h"
#include "ui/kit/InspectorForm.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/kit/SliderRow.h"
#include "ui/theme/Theme.h"
#include "ui/kit/EditorSegments.h"
#include "privacy/session/PrivacyFacet.h"
#include "privacy/session/PrivacyPart.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace vido {
namespace {

using test::withZooms;
using test::zoomAt;
using test::ZoomRig;

PalettePart& palettePart(EditorSession& session) { return SessionFacet(session).part<PalettePart>(); }

// A tab view of many rows: a "Mehr Optionen" block with the prefix "zoom."
// on top, then forty anchored rows "row.N".
QWidget* tallView(SessionFacet session, const InspectorContext& context)
{
    auto* view = new QWidget(context.parent);
    view->setObjectName(QStringLiteral("tallView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* more = new EditorMoreOptions(session, QStringLiteral("zoom."));
    more->contentLayout()->addWidget(new QLabel(QStringLiteral("inside")));
    layout->addWidget(more);
    for (int i = 0; i < 40; ++i) {
        auto* label = new QLabel(QStringLiteral("Zeile %1").arg(i));
        label->setFixedHeight(30);
        layout->addWidget(new CommandAnchor(session, QStringLiteral("row.%1").arg(i), label));
    }
    return view;
}

struct HostRig {
    ZoomRig rig;
    InspectorTabs tabs;
    std::unique_ptr<EditorInspector> host;

    HostRig()
    {
        tabs.add(Inspector::zoom, tallView);
        host = std::make_unique<EditorInspector>(rig.session, tabs);
        host->resize(340, 500);
        host->show();
        QApplication::processEvents();
    }
    EditorSession& session() { return rig.session; }
    void settle() { QApplication::processEvents(); }
    EditorMoreOptions* block() const { return host->findChild<EditorMoreOptions*>(); }
    void reveal(const QString& identifier)
    {
        palettePart(session()).setCommandTarget(identifier);
        palettePart(session()).setCommandPulse(palettePart(session()).commandPulse() + 1);
    }
};

TEST(EditorInspector, GroupsPickTheirRememberedOrFirstTab)
{
    HostRig h;
    EXPECT_EQ(h.host->accessibleName(), "Inspector");
    EXPECT_EQ(h.host->groupPicker()->titles(), (QStringList{"Look", "Bearbeiten", "Ausgabe"}));
    EXPECT_EQ(h.host->groupPicker()->selectedIndex(), 1);
    EXPECT_EQ(h.host->shownTab(), Inspector::zoom);

    emit h.host->groupPicker()->picked(2);
    h.settle();
    EXPECT_EQ(h.session().inspector(), Inspector::chapters);
    EXPECT_EQ(h.host->shownTab(), Inspector::chapters);
    EXPECT_EQ(h.host->tabContent(), nullptr); // no factory: empty
    ASSERT_EQ(h.host->tabPicker()->buttons().size(), 3);
    EXPECT_TRUE(h.host->tabPicker()->buttons()[0]->selected());

    // The group of the shown tab changes nothing.
    emit h.host->groupPicker()->picked(2);
    EXPECT_EQ(h.session().inspector(), Inspector::chapters);

    h.host->tabPicker()->buttons()[2]->click();
    h.settle();
    EXPECT_EQ(h.session().inspector(), Inspector::privacy);

    // The selected tab carries the selected state for assistive technology.
    QAccessibleInterface* privacy = QAccessible::queryAccessibleInterface(h.host->tabPicker()->buttons()[2]);
    QAccessibleInterface* steps = QAccessible::queryAccessibleInterface(h.host->tabPicker()->buttons()[1]);
    EXPECT_TRUE(privacy->state().selected);
    EXPECT_FALSE(steps->state().selected);
    EXPECT_EQ(privacy->text(QAccessible::Name), "Datenschutz");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(h.host->tabPicker())->text(QAccessible::Name), "Werkzeug");
}

TEST(EditorInspector, TabsTakeTwoColumnsWhenOneRowDoesNotFit)
{
    EXPECT_TRUE(tabsFitOneRow({60, 60, 60, 60}, 6, 258));
    EXPECT_FALSE(tabsFitOneRow({60, 60, 60, 60}, 6, 257));
    EXPECT_TRUE(tabsFitOneRow({}, 6, 0));

    HostRig h;
    InspectorTabPicker* picker = h.host->tabPicker();
    picker->resize(1000, 30);
    EXPECT_TRUE(picker->oneRow());
    EXPECT_EQ(picker->buttons()[3]->y(), 0);
    picker->resize(120, picker->heightForWidth(120));
    EXPECT_FALSE(picker->oneRow());
    EXPECT_EQ(picker->heightForWidth(120), 2 * 30 + 6);
    EXPECT_EQ(picker->buttons()[1]->y(), 0);
    EXPECT_EQ(picker->buttons()[2]->y(), 36);
    EXPECT_EQ(picker->buttons()[2]->x(), 0);
    EXPECT_GT(picker->buttons()[3]->x(), 0);
}

TEST(EditorInspector, CaptionsHintAndPrivacyButton)
{
    HostRig h;
    h.session().setInspector(Inspector::captions);
    h.settle();
    auto* hint = qobject_cast<QLabel*>(h.host->tabContent());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), "Erstelle zuerst ein Transkript.");

    h.session().setInspector(Inspector::privacy);
    h.settle();
    auto* review = qobject_cast<QAbstractButton*>(h.host->tabContent());
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->text(), QString::fromUtf8("Datenschutz prüfen …"));
    QSignalSpy requests(&PrivacyFacet(h.session()).privacy(), &PrivacyPartState::showPrivacyRequestChanged);
    review->click();
    review->click();
    EXPECT_EQ(requests.count(), 2);
    EXPECT_EQ(PrivacyFacet(h.session()).showPrivacyRequest(), 2);
}

TEST(EditorInspector, ATabSwitchClosesMoreOptions)
{
    HostRig h;
    h.block()->disclosure()->click();
    EXPECT_TRUE(h.block()->expanded());
    h.session().setInspector(Inspector::cover);
    h.settle();
    h.session().setInspector(Inspector::zoom);
    h.settle();
    ASSERT_NE(h.block(), nullptr);
    EXPECT_FALSE(h.block()->expanded());
}

TEST(EditorInspector, ADragCutByATabSwitchKeepsLaterEditsUndoable)
{
    ZoomSegment zoom = test::zoomAt(1, 2);
    zoom.magnification = 1.0;
    ZoomRig rig(test::withZooms({zoom}));
    rig.zooms.setSelectedZoomID(zoom.id);
    InspectorTabs tabs;
    registerInspectorTabs(tabs);
    EditorInspector host(rig.session, tabs);
    host.resize(340, 800);
    host.show();
    QApplication::processEvents();
    auto* strength = host.findChild<ZoomCard*>()->settings()->control(QStringLiteral("zoom.strength"));
    test::dragSlider(static_cast<SliderRow*>(strength)->slider(), 0, 0.5, 4, false);
    ASSERT_EQ(rig.session.undoStack().size(), 1);

    rig.session.setInspector(Inspector::cover);
    QApplication::processEvents();
    EXPECT_EQ(host.findChild<ZoomCard*>(), nullptr);
    for (const double strength : {2.0, 3.0}) {
        EditingProject copy = rig.session.project();
        copy.zooms[0].magnification = strength;
        rig.session.setProject(copy);
    }
    EXPECT_EQ(rig.session.undoStack().size(), 3);
}

TEST(EditorMoreOptions, OpensForItsPrefixAndThePaletteCommand)
{
    const struct {
        const char* target;
        bool zoom;
        bool loupe;
        bool camera;
    } cases[] = {
        {"zoom.loupe.size", true, true, false},
        {"camera.size", false, false, true},
        {"Zoom.strength", false, false, false},
        {nullptr, false, false, false},
    };
    for (const auto& c : cases) {
        ZoomRig rig;
        QWidget column;
        auto* layout = new QVBoxLayout(&column);
        auto* zoom = new EditorMoreOptions(rig.session, QStringLiteral("zoom."));
        auto* loupe = new EditorMoreOptions(rig.session, QStringLiteral("zoom.loupe."));
        auto* camera = new EditorMoreOptions(rig.session, QStringLiteral("camera."));
        for (QWidget* block : {zoom, loupe, camera})
            layout->addWidget(block);
        column.show();
        palettePart(rig.session)
            .setCommandTarget(c.target ? std::optional(QString::fromLatin1(c.target)) : std::nullopt);
        palettePart(rig.session).setCommandPulse(1);
        EXPECT_EQ(zoom->expanded(), c.zoom) << c.target;
        EXPECT_EQ(loupe->expanded(), c.loupe) << c.target;
        EXPECT_EQ(camera->expanded(), c.camera) << c.target;
    }

    // Shown with a matching target, it opens at once; closed by the user, it
    // stays closed for another prefix and opens for "Mehr Optionen".
    ZoomRig rig;
    palettePart(rig.session).setCommandTarget(QStringLiteral("zoom.visible"));
    EditorMoreOptions block(rig.session, QStringLiteral("zoom."));
    block.show();
    EXPECT_TRUE(block.expanded());
    block.disclosure()->click();
    EXPECT_FALSE(block.expanded());
    palettePart(rig.session).setCommandTarget(QStringLiteral("camera.size"));
    palettePart(rig.session).setCommandPulse(2);
    EXPECT_FALSE(block.expanded());
    palettePart(rig.session).setCommandTarget(std::nullopt);
    EXPECT_FALSE(block.expanded());
    rig.session.setMoreOptionsPulse(1);
    EXPECT_TRUE(block.expanded());
}

TEST(EditorInspector, TwoQuickRevealsScrollOnceToTheSecond)
{
    HostRig h;
    QSignalSpy scrolls(h.host.get(), &EditorInspector::scrollingTo);
    h.reveal(QStringLiteral("row.10"));
    QTest::qWait(40);
    h.reveal(QStringLiteral("row.30"));
    EXPECT_TRUE(test::spinUntil([&] { return scrolls.count() > 0; }));
    QTest::qWait(200);
    ASSERT_EQ(scrolls.count(), 1);
    EXPECT_EQ(scrolls[0][0].toString(), "row.30");

    // The control ends in the middle of the column.
    CommandAnchor* anchor = CommandAnchor::find(QStringLiteral("row.30"));
    ASSERT_NE(anchor, nullptr);
    QScrollArea* scroll = h.host->scrollArea();
    const int middle = anchor->mapTo(scroll->viewport(), QPoint(0, anchor->height() / 2)).y();
    EXPECT_NEAR(middle, scroll->viewport()->height() / 2, 2);

    // Without the pause a reveal scrolls after one turn.
    h.host->setScrollDelay(std::chrono::milliseconds(0));
    h.reveal(QStringLiteral("row.2"));
    QTest::qWait(10);
    ASSERT_EQ(scrolls.count(), 2);
    EXPECT_EQ(scrolls[1][0].toString(), "row.2");
}

TEST(EditorInspector, AClickedZoomRowStaysWhereItWasInAShortColumn)
{
    QList<ZoomSegment> zooms;
    for (int i = 0; i < 30; ++i)
        zooms.append(zoomAt(i * 2.0, 1));
    ZoomRig rig(withZooms(zooms), 90);
    InspectorTabs tabs;
    registerInspectorTabs(tabs);
    EditorInspector host(rig.session, tabs);
    host.resize(340, 500);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    auto* view = qobject_cast<ZoomInspector*>(host.tabContent());
    ASSERT_NE(view, nullptr);
    QScrollArea* scroll = host.scrollArea();
    QScrollBar* bar = scroll->verticalScrollBar();
    bar->setValue(view->list()->mapTo(scroll->widget(), QPoint(0, 0)).y() + 10 * 44);
    QApplication::processEvents();

    const Uuid clicked = zooms[12].id;
    ZoomListRow* row = view->list()->row(clicked);
    ASSERT_NE(row, nullptr);
    const int before = row->mapTo(scroll->viewport(), QPoint(0, 0)).y();
    QTest::mouseClick(row, Qt::LeftButton);
    QTest::qWait(50);

    EXPECT_EQ(rig.zooms.selectedZoomID(), clicked);
    ASSERT_TRUE(view->card()->isVisible());
    row = view->list()->row(clicked);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->selected());
    EXPECT_EQ(row->mapTo(scroll->viewport(), QPoint(0, 0)).y(), before);
    // The card stands above, a scroll up away; the focused row, now out of
    // view, does not pull the column back down.
    EXPECT_LT(view->card()->mapTo(scroll->viewport(), QPoint(0, view->card()->height())).y(), before);
    bar->setValue(0);
    QApplication::processEvents();
    EXPECT_GE(view->card()->mapTo(scroll->viewport(), QPoint(0, 0)).y(), 0);
}

TEST(CommandAnchor, OutlinesTheTargetOnlyOnItsFirstInstance)
{
    ZoomRig rig;
    QWidget column;
    column.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::black);
    column.setPalette(palette);
    auto* layout = new QVBoxLayout(&column);
    auto* first = new CommandAnchor(rig.session, QStringLiteral("pointer.size"), new QLabel(QStringLiteral("a")));
    auto* second = new CommandAnchor(rig.session, QStringLiteral("pointer.size"), new QLabel(QStringLiteral("b")));
    first->setFixedSize(100, 40);
    second->setFixedSize(100, 40);
    layout->addWidget(first);
    layout->addWidget(second);
    column.show();
    EXPECT_EQ(CommandAnchor::find(QStringLiteral("pointer.size")), first);

    const auto edge = [&](CommandAnchor* anchor) {
        return column.grab().toImage().pixelColor(anchor->mapTo(&column, QPoint(50, 0)));
    };
    EXPECT_EQ(edge(first), QColor(Qt::black));
    palettePart(rig.session).setCommandTarget(QStringLiteral("pointer.size"));
    EXPECT_TRUE(first->highlighted());
    EXPECT_FALSE(second->highlighted());
    EXPECT_EQ(edge(first), Theme::accent);
    EXPECT_EQ(edge(second), QColor(Qt::black));
    // Clicks pass through the outline to the control.
    EXPECT_EQ(column.childAt(first->mapTo(&column, QPoint(50, 20))), first->control());
    palettePart(rig.session).setCommandTarget(std::nullopt);
    EXPECT_EQ(edge(first), QColor(Qt::black));
}

} // namespace
} // namespace vido
