#include "annotations/ui/AnnotationMenu.h"

#include "annotations/session/AnnotationFacet.h"
#include "annotations/session/AnnotationSession.h"
#include "commands/CommandIds.h"
#include "commands/palette/ActionRows.h"

#include <QAction>

namespace vido {

namespace {

template <class Run> QAction* item(QObject* parent, const QString& title, Run run, bool enabled = true)
{
    auto* action = new QAction(title, parent);
    action->setEnabled(enabled);
    QObject::connect(action, &QAction::triggered, parent, run);
    return action;
}

} // namespace

void chooseDrawingTool(AnnotationFacet session) { session.setAnnotationTool(Annotation::Kind::arrow); }

void registerAnnotationCommands(CommandRegistry& registry, AnnotationFacet session)
{
    registry.add({.id = CommandIds::drawAnnotation,
                  .title = QObject::tr("Anmerkung zeichnen"),
                  .shortcut = QKeySequence(Qt::Key_A),
                  .run = [session] { chooseDrawingTool(session); },
                  .enabled = [session] { return session.url().has_value(); },
                  .context = CommandContext::editorWindow});
}

void registerAnnotationActions(CommandRegistry& registry, AnnotationFacet session)
{
    registerActionRows(registry, session, QList<ActionRow<AnnotationFacet>>{
        {"action.annotations", QT_TRANSLATE_NOOP("EditorCommand", "Anmerkung hinzufügen"), "Add Annotation",
         std::nullopt, true, "annotation arrow frame callout spotlight pfeil rahmen", {},
         [](const AnnotationFacet& s) { chooseDrawingTool(s); }},
    });
}

QList<QAction*> annotationMenuActions(AnnotationFacet session, QObject* parent, const std::function<void()>& openRange)
{
    using Kind = Annotation::Kind;
    QList<QAction*> actions;
    for (const Kind kind : {Kind::arrow, Kind::curvedArrow, Kind::rectangle, Kind::roundedRectangle, Kind::ellipse,
                            Kind::callout, Kind::step, Kind::spotlight, Kind::freehand})
        actions.append(item(parent, title(kind), [session, kind] { session.setAnnotationTool(kind); }));
    actions.append(nullptr);
    // The text after the tab is shown as the item's key; the key itself
    // comes through the editor's plain-key filter.
    actions.append(item(parent, QObject::tr("Anmerkung zeichnen") + QStringLiteral("\tA"), [session] { chooseDrawingTool(session); }));
    actions.append(item(parent, QObject::tr("Schritt-Marker aus allen Klicks"), [session] { addStepMarkers(session); }));
    actions.append(item(parent, QObject::tr("Schritt-Marker aus einem Bereich …"), openRange));
    actions.append(nullptr);
    const bool selected = selectedAnnotation(session).has_value();
    actions.append(item(
        parent, QObject::tr("Anmerkungen bearbeiten"), [session] { session.setShowingAnnotationInspector(true); }, selected));
    actions.append(item(parent, QObject::tr("Kopieren"), [session] { copySelectedAnnotations(session); }, selected));
    actions.append(item(parent, QObject::tr("Einfügen"), [session] { pasteAnnotations(session, false); }));
    actions.append(item(parent, QObject::tr("Duplizieren"), [session] { pasteAnnotations(session, true); }, selected));
    actions.append(item(parent, QObject::tr("Löschen"), [session] { deleteSelectedAnnotations(session); }, selected));
    return actions;
}

} // namespace vido
