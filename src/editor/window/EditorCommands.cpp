#include "editor/window/EditorCommands.h"

#include "annotations/session/AnnotationFacet.h"
#include "commands/CommandIds.h"
#include "editor/inspectors/core/CropDraft.h"
#include "editor/session/EditorSession.h"
#include "editor/session/TrimFacet.h"
#include "editor/session/ZoomPart.h"
#include "editor/window/EditorPreviewSettings.h"
#include "editor/window/TrimControlRules.h"
#include "export/session/ExportPart.h"
#include "privacy/session/CoverFacet.h"
#include "speech/session/TranscriptFacet.h"
#include "voiceover/session/VoiceoverPart.h"

#include <QCoreApplication>
#include <tuple>

namespace vido {

namespace {

QString title(const char* german) { return QCoreApplication::translate("EditorCommands", german); }

PaletteEntry offered(const char* keywords, const char* english, std::optional<Inspector> tab = {})
{
    return {.keywords = QString::fromUtf8(keywords), .tab = tab, .englishTitle = QString::fromUtf8(english)};
}

// The editing keys' rule; the palette covers them while it is shown, but
// offers the same commands under this rule.
bool editingOpen(const SessionFacet& session)
{
    TrimControlRules::KeyState state = TrimControlRules::KeyState::of(session);
    state.showingCommands = false;
    return TrimControlRules::keysActive(state);
}

// What the menus show of the session and the preview settings.
void announceChanges(CommandRegistry& registry, EditorSession& session, EditorPreviewSettings& preview)
{
    ChangeNotifier* changes = &registry.changes;
    for (const auto signal : {&EditorSession::urlChanged, &EditorSession::busyChanged, &EditorSession::statusChanged,
                              &EditorSession::canUndoChanged, &EditorSession::canRedoChanged,
                              &EditorSession::placementChanged, &EditorSession::showingCommandsChanged,
                              &EditorSession::audioTrackCountChanged, &EditorSession::dirtyChanged})
        QObject::connect(&session, signal, changes, &ChangeNotifier::changed);
    TranscriptFacet(session).onShowingTranscriptChanged(changes, [changes] { emit changes->changed(); });
    QObject::connect(&preview, &EditorPreviewSettings::changed, changes, &ChangeNotifier::changed);
}

void registerPreviewItems(CommandRegistry& registry, EditorSession& session, EditorPreviewSettings& preview,
                          std::function<QWidget*()> findEditorWindow)
{
    registry.add({.id = CommandIds::fitPreview,
                  .title = title("Vorschau einpassen"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_0),
                  .run = [&preview] { preview.setZoom(PreviewZoom::Fit); },
                  .menu = MenuPlace{Menu::view}});
    const std::pair<const QString&, PreviewZoom> levels[] = {{CommandIds::zoomFit, PreviewZoom::Fit},
                                                             {CommandIds::zoomHalf, PreviewZoom::Half},
                                                             {CommandIds::zoomActual, PreviewZoom::Actual},
                                                             {CommandIds::zoomDouble, PreviewZoom::Double}};
    for (const auto& [id, level] : levels)
        registry.add({.id = id,
                      .title = previewZoomTitle(level),
                      .shortcut = level == PreviewZoom::Actual ? QKeySequence(Qt::CTRL | Qt::Key_1) : QKeySequence(),
                      .run = [&preview, level] { preview.setZoom(level); },
                      .menu = MenuPlace{Menu::view, 0, "Vorschauzoom"}});
    registry.add({.id = CommandIds::zoomIn,
                  .title = title("Vorschau vergrößern"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_Plus),
                  .run = [&preview] { preview.setZoom(steppedPreviewZoom(preview.zoom(), 1)); },
                  .menu = MenuPlace{Menu::view}});
    registry.add({.id = CommandIds::zoomOut,
                  .title = title("Vorschau verkleinern"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_Minus),
                  .run = [&preview] { preview.setZoom(steppedPreviewZoom(preview.zoom(), -1)); },
                  .menu = MenuPlace{Menu::view}});
    registry.add({.id = CommandIds::fullScreen,
                  .title = title("Vollbild-Vorschau"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
                  .run = [&preview, findEditorWindow = std::move(findEditorWindow)] {
                      preview.toggleFullScreen(findEditorWindow ? findEditorWindow() : nullptr);
                  },
                  .enabled = [&preview] { return preview.canEnterFullScreen(); },
                  .currentTitle = [&preview] {
                      return preview.isFullScreen() ? title("Vollbild-Vorschau beenden") : title("Vollbild-Vorschau");
                  },
                  .menu = MenuPlace{Menu::view}});
    registry.add({.id = CommandIds::inspector,
                  .title = title("Inspector einblenden"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I),
                  .run = [&preview] { preview.setInspectorVisible(!preview.inspectorVisible()); },
                  .currentTitle = [&preview] {
                      return preview.inspectorVisible() ? title("Inspector ausblenden") : title("Inspector einblenden");
                  },
                  .menu = MenuPlace{Menu::view}});
    registry.add({.id = CommandIds::commandPalette,
                  .title = title("Befehlsmenü öffnen"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_K),
                  .run = [&session] { session.setShowingCommands(true); },
                  .menu = MenuPlace{Menu::commands}});
}

// Escape leaves what is going on, one thing at a time; Return applies a crop.
void registerEndingKeys(CommandRegistry& registry, EditorSession& session, EditorPreviewSettings& preview)
{
    registry.add({.id = CommandIds::cancel,
                  .title = title("Abbrechen"),
                  .shortcut = QKeySequence(Qt::Key_Escape),
                  .run =
                      [&session, &preview] {
                          if (preview.isFullScreen())
                              preview.exitFullScreen(true);
                          else if (session.placing())
                              session.endPlacement();
                          else
                              AnnotationFacet(session).setAnnotationTool(std::nullopt);
                      },
                  .enabled =
                      [&session, &preview] {
                          return preview.isFullScreen() || session.placing()
                              || AnnotationFacet(session).annotationTool().has_value();
                      },
                  .context = CommandContext::stage});
    registry.add({.id = CommandIds::applyCrop,
                  .title = title("Zuschnitt übernehmen"),
                  .shortcut = QKeySequence(Qt::Key_Return),
                  .run = [&session] { applyCropDraft(session); },
                  .enabled =
                      [&session] { return session.placement() && session.placement()->kind == Placement::Kind::crop; },
                  .context = CommandContext::editorWindow,
                  .palette = offered("crop apply bestätigen", "Apply Crop", Inspector::framing)});
}

void registerProjectItems(CommandRegistry& registry, EditorSession& session)
{
    const auto open = [&session] { return session.url().has_value(); };
    const auto unblocked = [&session] { return !session.busy() && !session.placing(); };
    ExportPart& exports = SessionFacet(session).part<ExportPart>();
    // The result is the store's to report.
    registry.add({.id = CommandIds::saveNow,
                  .title = title("Sofort sichern"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_S),
                  .run = [&session] { session.saveAndWait(true); },
                  .enabled = [&session, open] { return open() && !session.busy(); },
                  .menu = MenuPlace{Menu::file, 1}});
    registry.add({.id = CommandIds::revealInFileManager,
                  .title = title("Im Dateimanager zeigen"),
                  .run = [&session] { session.revealInFinder(); },
                  .enabled = open,
                  .palette = offered("finder folder datei ordner reveal", "Show in File Manager"),
                  .menu = MenuPlace{Menu::file, 2}});
    registry.add({.id = CommandIds::projectCopy,
                  .title = title("Projektkopie zum Teilen …"),
                  .run = [&exports] { exports.saveProjectCopy(); },
                  .enabled = [&session, unblocked] { return session.packageURL().has_value() && unblocked(); },
                  .palette = offered("share project package copy", "Project Copy for Sharing …"),
                  .menu = MenuPlace{Menu::file, 2}});
    VoiceoverPart& voiceovers = SessionFacet(session).part<VoiceoverPart>();
    registry.add({.id = CommandIds::newVoiceover,
                  .title = title("Sprachkommentar erstellen …"),
                  .run = [&voiceovers] { voiceovers.editVoiceover(std::nullopt); },
                  .enabled = [open, unblocked] { return open() && unblocked(); },
                  .palette = offered("voiceover speech synthesis narrator narration skript sprachsynthese",
                                     "Create Voiceover …", Inspector::audio),
                  .menu = MenuPlace{Menu::edit, 1, "Ton"}});
    const QKeySequence find(Qt::CTRL | Qt::Key_F);
    registry.add({.id = CommandIds::transcript,
                  .title = title("Transkript öffnen"),
                  .shortcut = find,
                  .run = [&session] { TranscriptFacet(session).setShowingTranscript(true); },
                  .enabled = [&session] { return session.audioTrackCount() > 0; },
                  .currentShortcut = [&session, find] {
                      return TranscriptFacet(session).showingTranscript() ? QKeySequence() : find;
                  },
                  .palette = offered("transcription text transcript suchen", "Open Transcript", Inspector::audio),
                  .menu = MenuPlace{Menu::edit, 1, "Ton"}});
}

} // namespace

void registerEditorCommands(CommandRegistry& registry, EditorSession& session, EditorPreviewSettings& preview,
                            OpenWindow openWindow, std::function<QWidget*()> findEditorWindow)
{
    announceChanges(registry, session, preview);
    using enum CommandContext;
    registry.coverWhile({editorWindow, timeline, stage}, [&session] { return session.showingCommands(); });
    const auto active = [&session] { return editingOpen(session); };
    ExportPart& exports = SessionFacet(session).part<ExportPart>();
    const auto add = [&](const QString& id, const char* german, QKeySequence key, CommandContext context,
                         std::function<void()> run, bool repeats = false,
                         std::optional<PaletteEntry> palette = std::nullopt) {
        registry.add({.id = id,
                      .title = title(german),
                      .shortcut = key,
                      .run = std::move(run),
                      .enabled = active,
                      .context = context,
                      .repeats = repeats,
                      .palette = std::move(palette)});
    };
    add(CommandIds::playPause, "Wiedergabe / Pause", QKeySequence(Qt::Key_Space), stage,
        [&session] { session.togglePlayback(); }, false, offered("play pause playback", "Play / Pause"));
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
                          TrimFacet(session).splitAtPlayhead();
                          // Also when the session declined the split point: the list shows why.
                          session.setShowingClips(true);
                      },
                  .enabled =
                      [&session] {
                          return editingOpen(session)
                              && TrimControlRules::canSplit(TrimControlRules::KeyState::of(session));
                      },
                  .context = timeline,
                  .palette = offered("split clip cut schnitt", "Split at Playhead")});
    ZoomPart& zoomPart = SessionFacet(session).part<ZoomPart>();
    add(CommandIds::addZoom, "Zoom an Abspielkopf", QKeySequence(Qt::Key_Z), timeline,
        [&zoomPart] { zoomPart.addZoomAtPlayhead(); }, false,
        offered("zoom lupe loupe magnify", "Zoom at Playhead", Inspector::zoom));
    add(CommandIds::toggleSections, "Tempo und Abschnitte", QKeySequence(Qt::Key_T), timeline,
        [&session] { session.setShowingClips(!session.showingClips()); }, false,
        offered("tempo speed clips abschnitte", "Speed and Sections"));
    add(CommandIds::coverArea, "Bereich abdecken", QKeySequence(Qt::Key_M), timeline,
        [&session] { CoverFacet(session).drawCover(); }, false,
        offered("mask cover blur redaction", "Cover Area", Inspector::cover));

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
        [&exports] { exports.setShowingExport(true); }, false, offered("export render video gif rendern", "Export …"));

    registry.add({.id = CommandIds::audioWorkshop,
                  .title = title("Ton-Werkstatt öffnen"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A),
                  .run = [openWindow] { openWindow(WindowId::audio); },
                  .enabled = [&session] { return session.url().has_value(); },
                  .menu = MenuPlace{Menu::view}});
    const auto unlocked = [&session] { return !session.busy() && !session.placement().has_value(); };
    registry.add({.id = CommandIds::undo,
                  .title = title("Rückgängig"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::Key_Z),
                  .run = [&session] { session.undo(); },
                  .enabled = [&session, unlocked] { return session.canUndo() && unlocked(); },
                  .palette = offered("undo zurück", "Undo"),
                  .menu = MenuPlace{Menu::edit}});
    registry.add({.id = CommandIds::redo,
                  .title = title("Wiederholen"),
                  .shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                  .run = [&session] { session.redo(); },
                  .enabled = [&session, unlocked] { return session.canRedo() && unlocked(); },
                  .palette = offered("redo wiederherstellen", "Redo"),
                  .menu = MenuPlace{Menu::edit}});

    registerPreviewItems(registry, session, preview, std::move(findEditorWindow));
    registerProjectItems(registry, session);
    registerEndingKeys(registry, session, preview);
}

} // namespace vido
