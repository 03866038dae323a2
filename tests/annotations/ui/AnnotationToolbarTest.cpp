#include "annotations/ui/AnnotationToolbar.h"

#include "annotations/session/AnnotationSession.h"
#include "annotations/ui/AnnotationMenu.h"
#include "annotations/ui/AnnotationUiFixture.h"
#include "annotations/ui/StepMarkerRangeDialog.h"
#include "commands/ui/CommandKeyScope.h"
#include "commands/ui/PlainKeyFilter.h"
#include "ui/kit/DoubleSlider.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace vido::test {
namespace {

using Kind = Annotation::Kind;

QStringList enabledTitles(EditorSession& session)
{
    QObject owner;
    QStringList titles;
    for (QAction* action : annotationMenuActions(session, &owner, [] {}))
        if (action && action->isEnabled())
            titles.append(action->text());
    return titles;
}

TEST_F(AnnotationViews, TheSelectionItemsNeedAStoredSelectedAnnotation)
{
    const Annotation a = annotationAt(1, 2), gone = annotationAt(3, 2);
    store({a});
    const QStringList always{"Pfeil", "Gebogener Pfeil", "Rechteck", "Abgerundeter Rahmen", "Ellipse", "Text-Callout",
                             "Schritt-Marker", "Spotlight", "Freihand", "Anmerkung zeichnen\tA",
                             "Schritt-Marker aus allen Klicks", "Schritt-Marker aus einem Bereich …", "Einfügen"};
    EXPECT_EQ(enabledTitles(session), always);
    AnnotationFacet(session).setSelectedAnnotationIDs({gone.id}); // removed meanwhile
    EXPECT_EQ(enabledTitles(session), always);
    AnnotationFacet(session).setSelectedAnnotationIDs({gone.id, a.id});
    EXPECT_EQ(enabledTitles(session).size(), always.size() + 4);
}

TEST_F(AnnotationViews, MenuItemsChooseTheKindAndOpenTheInspector)
{
    store({annotationAt(1, 2)});
    AnnotationFacet(session).setSelectedAnnotationIDs({session.project().annotations->first().id});
    QObject owner;
    const QList<QAction*> actions = annotationMenuActions(session, &owner, [] {});
    actions[2]->trigger();
    EXPECT_EQ(AnnotationFacet(session).annotationTool(), Kind::rectangle);
    actions[10]->trigger();
    EXPECT_EQ(AnnotationFacet(session).annotationTool(), Kind::arrow);
    actions[14]->trigger();
    EXPECT_TRUE(AnnotationFacet(session).showingAnnotationInspector());
}

TEST_F(AnnotationViews, PlainAChoosesTheArrowButNotWhileTypingInAField)
{
    CommandRegistry commands;
    registerAnnotationCommands(commands, session);
    const PlainKeyFilter keys(commands);
    AnnotationToolbar toolbar(session);
    // As the editor window opens its own keys.
    new CommandKeyScope(&toolbar, {CommandContext::editorWindow});
    QLineEdit field;
    toolbar.show();
    field.show();
    const QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_FALSE(keys.offer(&field, toolbar.window(), a));
    EXPECT_FALSE(AnnotationFacet(session).annotationTool());
    EXPECT_TRUE(keys.offer(&toolbar, toolbar.window(), a));
    EXPECT_EQ(AnnotationFacet(session).annotationTool(), Kind::arrow);
}

TEST_F(AnnotationViews, TheRangeDialogOpensAtThePlayheadAndCreatesOnlyForAStretch)
{
    installChanged([](EditingProject& p) {
        p.outPoint = 12;
        p.clicks = {{2, 0.5, 0.5, std::nullopt}, {5, 0.5, 0.5, std::nullopt}, {11, 0.5, 0.5, std::nullopt}};
    });
    session.setPosition(3.25);
    StepMarkerRangeDialog dialog(session, nullptr);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(dialog.startLabel()->text(), QStringLiteral("Anfang 0:03.25"));
    EXPECT_EQ(dialog.endLabel()->text(), QStringLiteral("Ende 0:12.00"));
    EXPECT_EQ(dialog.width(), 320);
    EXPECT_TRUE(dialog.createButton()->isEnabled());

    dialog.startSlider()->edit(12);
    EXPECT_FALSE(dialog.createButton()->isEnabled());
    dialog.startSlider()->edit(4);
    dialog.endSlider()->edit(11);
    dialog.createButton()->click();
    ASSERT_TRUE(session.project().annotations);
    ASSERT_EQ(session.project().annotations->size(), 1);
    EXPECT_EQ(session.project().annotations->first().start, 5);
}

} // namespace
} // namespace vido::test
