#pragma once

#include "app/shell/BrisktallowApp.h"
#include "app/shell/IdleServices.h"
#include "app/shell/ShellCommands.h"
#include "app/wiring/ShellEditorAdapter.h"
#include "app/wiring/ShellExportQueueAdapter.h"
#include "editor/window/EditorPreviewSettings.h"
#include "export/ui/ExportFinishedServices.h"
#include "platform/media/FrameGrabber.h"
#include "speech/transcript/EditorTranscript.h"
#include "store/RecordingThumbnail.h"

#include <QList>
#include <QUrl>
#include <memory>

class QApplication;

namespace vido {

class DesktopRecording;
class ExportQueue;
class PresetLibrary;
class SingleInstance;

// The shell over the subsystems: menus, keys and the palette from every
// subsystem's commands, and the content of every window.
class AppShell {
public:
    AppShell(DesktopRecording& recording, ExportQueue& exportQueue, PresetLibrary& presets,
             const QString& pendingDiagnostics, bool underTestHarness);

    // Shows the first windows, opens the launch's files and runs until quit.
    int run(QApplication& app, SingleInstance& instance, const QList<QUrl>& launchUrls);

private:
    ShellServices services();
    void registerCommands();
    void registerWindows();
    QWidget* editorWindow();
    void openWindow(WindowId id);
    // A window, if the application exists yet and the window is open.
    QWidget* openedWindow(WindowId id) const;

    DesktopRecording& recording_;
    ExportQueue& exportQueue_;
    PresetLibrary& presets_;
    const bool underTestHarness_;
    IdleServices idle_;
    ShellExportQueueAdapter shellExports_{exportQueue_};
    ShellEditorAdapter shellEditor_;
    EditorPreviewSettings previewSettings_;
    ShellCommands shell_;
    // The transcript panel's state, kept while the editor window lives; its keys cut the chosen words.
    EditorTranscript transcriptState_;
    // Made once every command is registered; windows open, and full screen
    // goes over the editor window, once it exists.
    std::unique_ptr<BrisktallowApp> app_;
    const media::FFmpegFrameGrabber exportGrabber_;
    const ExportFinishedServices finishedServices_;
    // The library's posters show projects as the editor's media services draw them.
    const RecordingThumbnail::Media libraryMedia_;
};

} // namespace vido
