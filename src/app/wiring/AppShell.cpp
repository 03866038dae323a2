#include "app/wiring/AppShell.h"

#include "annotations/ui/AnnotationMenu.h"
#include "app/wiring/DesktopRecording.h"
#include "app/wiring/EditorCommandWiring.h"
#include "audio/workshop/AudioWorkshopView.h"
#include "audio/workshop/WorkshopCommands.h"
#include "audio/workshop/core/AudioWorkshopModel.h"
#include "commands/palette/EditorCommandList.h"
#include "commands/ui/CommandKeyScope.h"
#include "editor/session/EditorSession.h"
#include "editor/window/EditorCommands.h"
#include "input/RecordingShortcut.h"
#include "platform/instance/SingleInstance.h"
#include "platform/settings/SettingsStore.h"
#include "speech/ui/TranscriptCommands.h"
#include "store/RecordingHotKeys.h"

#include <QApplication>
#include <QTimer>

namespace vido {

AppShell::AppShell(DesktopRecording& recording, ExportQueue& exportQueue, PresetLibrary& presets,
                   const QString& pendingDiagnostics, bool underTestHarness)
    : recording_(recording)
    , exportQueue_(exportQueue)
    , presets_(presets)
    , underTestHarness_(underTestHarness)
    , shellEditor_(EditorSession::shared())
    , previewSettings_(SettingsStore::shared(), EditorSession::shared())
    , shell_(services(), SettingsStore::shared(), pendingDiagnostics)
    , transcriptState_(EditorSession::shared(), SettingsStore::shared())
    , finishedServices_(ExportFinishedServices::installed(recording.prober, exportGrabber_))
    , libraryMedia_(RecordingThumbnail::Media::edited(EditorSession::shared().services().media))
{
    registerCommands();
    app_ = std::make_unique<BrisktallowApp>(services(), shell_, SettingsStore::shared(),
                                            SettingsStore::olderDomainPath());
    shell_.install(*app_);
    RecordingHotKeys::install(RecordingShortcut::shared(), recording_.recorder,
                              [this](WindowId id) { openWindow(id); });
    registerWindows();
}

ShellServices AppShell::services()
{
    ShellServices services = idle_.services();
    services.exports = &shellExports_;
    services.editor = &shellEditor_;
    services.recorder = &recording_.shellRecorder;
    return services;
}

void AppShell::openWindow(WindowId id)
{
    if (app_)
        app_->windows().open(id);
}

QWidget* AppShell::openedWindow(WindowId id) const
{
    return app_ ? app_->windows().window(id) : nullptr;
}

void AppShell::registerCommands()
{
    CommandRegistry& commands = shell_.commands();
    registerEditorCommands(
        commands, EditorSession::shared(), previewSettings_, [this](WindowId id) { openWindow(id); },
        [this] { return openedWindow(WindowId::editor); });
    registerAnnotationCommands(commands, EditorSession::shared());
    registerWorkshopCommands(commands, [this]() -> AudioWorkshopModel* {
        QWidget* window = openedWindow(WindowId::audio);
        auto* view = window ? window->findChild<AudioWorkshopView*>() : nullptr;
        return view ? &view->model() : nullptr;
    });
    registerTranscriptCommands(commands, transcriptState_);
    // The command palette's actions and generated commands.
    registerPaletteActions(commands, EditorSession::shared(), presets_,
                           [this] { return openedWindow(WindowId::editor); });
    registerGeneratedCommands(commands, EditorSession::shared());
    registerSheetKeys(commands);
}

int AppShell::run(QApplication& app, SingleInstance& instance, const QList<QUrl>& launchUrls)
{
    BrisktallowApp* shell = app_.get();
    QObject::connect(shell, &BrisktallowApp::quitApproved, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    QObject::connect(&instance, &SingleInstance::messagesReceived, shell, &BrisktallowApp::handleLaterLaunch);
    shell->start(underTestHarness_, &shell_.permissions());
    QTimer::singleShot(0, shell, [shell, launchUrls] { shell->openUrls(launchUrls); });
    return app.exec();
}

} // namespace vido
