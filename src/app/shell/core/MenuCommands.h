#pragma once

#include "app/shell/core/ShellServices.h"
#include "base/WindowId.h"

#include <QAction>
#include <QList>
#include <QObject>
#include <functional>

namespace vido {

class ReleaseUpdates;

// Opens the single window of an identifier, or brings it forward.

// The application-level items: they open windows or start one operation;
// none is ever disabled and no title changes.
class LibraryMenuCommands : public QObject {
    Q_OBJECT
public:
    LibraryMenuCommands(OpenWindow openWindow, ShellEditorSession& editor, ReleaseUpdates& updates,
                        QObject* parent = nullptr);

    QAction* const welcome;
    QAction* const about;
    QAction* const checkForUpdates;
    QAction* const newRecording;
    QAction* const recordings;
    QAction* const exports;
    QAction* const editVideo;

    QList<QAction*> actions() const;

private:
    QCoro::Task<> openVideo();

    OpenWindow openWindow_;
    ShellEditorSession& editor_;
};

// The editor's items. Their enabled states, two titles and the transcript
// shortcut follow the session and the preview settings: every published
// change brings them up to date at the end of that event-loop turn.
class EditorMenuCommands : public QObject {
    Q_OBJECT
public:
    EditorMenuCommands(OpenWindow openWindow, ShellEditorSession& editor, ShellPreviewSettings& preview,
                       QObject* parent = nullptr);

    QAction* const audioWorkshop;
    QAction* const fitPreview;
    QList<QAction*> zoomLevels; // one per level, in menu order
    QAction* const zoomIn;
    QAction* const zoomOut;
    QAction* const fullScreen;
    QAction* const inspector;
    QAction* const scripts;
    QAction* const commandPalette;
    QAction* const saveNow;
    QAction* const revealInFileManager;
    QAction* const projectCopy;
    QAction* const newVoiceover;
    QAction* const transcript;
    QAction* const undo;
    QAction* const redo;

    QList<QAction*> actions() const;

    void sync();

private:
    void scheduleSync();

    ShellEditorSession& editor_;
    ShellPreviewSettings& preview_;
    bool syncScheduled_ = false;
};

} // namespace vido
