#include "editor/window/EditorCommands.h"

#include "commands/CommandIds.h"
#include "editor/session/EditorSession.h"
#include "editor/window/EditorPreviewSettings.h"
#include "editor/window/TrimControlRules.h"

#include <QCoreApplication>
#include <tuple>

namespace vido {

namespace {

QString title(const char* german) { return QCoreApplication::translate("EditorCommands", german); }

} // namespace

bool editingKeysActive(const EditorSession& session)
{
    return TrimControlRules::keysActive(TrimControlRules::KeyState::of(session));
}

void registerEditorCommands(CommandRegistry& registry, EditorSession& session, EditorPreviewSettings& preview,
                            OpenWindow openWindow)
{
    const auto active = [&session] { return editingKeysActive(session); };
    const auto add = [&](const QString& id, const char* german, QKeySequence key, CommandContext context,
                         std::function<void()> run, bool repeats = false) {
        registry.add({.id = id,
                      .title = title(german),
                      .shortcut = key,
                      .run = std::move(run),
                      .enabled = active,
                      .context = context,
                      .repeats = repeats});
    };
    using enum CommandContext;
    add(CommandIds::playPause, "Wiedergabe / Pause", QKeySequence(Qt::Key_Space), stage,
        [&session] { session.togglePlayback(); });
    add(CommandIds::shuttleBackward, "Rückwärts abspielen", QKeySequence(Qt::Key_J), stage,
        [&session] { session.shuttle(-1); });
    add(CommandIds::pause, "Pause", QKeySequence(Qt::Key_K), stage, [&session] { session.pause(); });
    add(CommandIds::shuttleForward, "Vorwärts abspielen", QKeySequence(Qt::Key_L), stage,
        [&session] { session.shuttle(1); });
    add(CommandIds::stepBackward, "Ein Bild zurück", QKeySequence(Qt::Key_Left), stage,
        [&session] { session.step(-1); }, true);
    add(CommandIds::stepForward, "Ein Bild vor", QKeySequence(Qt::Key_Right), stage, [&session] { session.step(1); },
        true);

    registry.add({.id = CommandIds::split,
                  .title = title("Am Abspielkopf teilen"),
                  .shortcut = QKeySequence(Qt::Key_S),
                  .run =
                      [&session] {
                          session.splitAtPlayhead();
                          // Also when the session declined the split point: the list shows why.
                          session.setShowingClips(true);
                      },
                  .enabled =
                      [&session] {
                          const TrimControlRules::KeyState state = TrimControlRules::KeyState::of(session);
                          return TrimControlRules::keysActive(state) && TrimControlRules::canSplit(state);
                      },
                  .context = timeline});
    add(CommandIds::addZoom, "Zoom an Abspielkopf", QKeySequence(Qt::Key_Z), timeline,
        [&session] { session.addZoomAtPlayhead(); });
    add(CommandIds::toggleSections, "Tempo und Abschnitte", QKeySequence(Qt::Key_T), timeline,
        [&session] { session.setShowingClips(!session.showingClips()); });
    add(CommandIds::coverArea, "Bereich abdecken", QKeySequence(Qt::Key_M), timeline,
        [&session] { session.beginPlacement(Placement::cover()); });

    // The timeline block follows the window while a placement goes on; it is
    // locked only while the session is busy or the palette covers it.
    const auto timelineOpen = [&session] {
        return session.url().has_value() && !session.busy() && !session.showingCommands();
    };
    const std::tuple<const QString&, const char*, Qt::Key, double> zooms[] = {
        {CommandIds::timelineZoomOut, "Zeitachse verkleinern", Qt::Key_Minus, TrimControlRules::timelineZoomOutFactor},
        {CommandIds::timelineZoomIn, "Zeitachse vergrößern", Qt::Key_Plus, TrimControlRules::timelineZoomInFactor}};
    for (const auto& [id, german, key, factor] : zooms)
        registry.add({.id = id,
                      .title = title(german),
                      .shortcut = QKeySequence(Qt::CTRL | Qt::ALT | key),
                      .run = [&preview, factor] { preview.zoomTimeline(factor); },
                      .enabled = timelineOpen,
                      .context = timeline});
    add(CommandIds::exportVideo, "Exportieren …", QKeySequence(Qt::CTRL | Qt::Key_E), editorWindow,
        [&session] { session.setShowingExport(true); });

    registry.add({.id = CommandIds::audioWorkshop,
                  .title = title("Ton-Werkstatt öffnen"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A),
                  .run = [openWindow] { openWindow(WindowId::audio); },
                  .enabled = [&session] { return session.url().has_value(); }});
    const auto unlocked = [&session] { return !session.busy() && !session.placement().has_value(); };
    registry.add({.id = CommandIds::undo,
                  .title = title("Rückgängig"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_Z),
                  .run = [&session] { session.undo(); },
                  .enabled = [&session, unlocked] { return session.canUndo() && unlocked(); }});
    registry.add({.id = CommandIds::redo,
                  .title = title("Wiederholen"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                  .run = [&session] { session.redo(); },
                  .enabled = [&session, unlocked] { return session.canRedo() && unlocked(); }});
}

} // namespace vido
