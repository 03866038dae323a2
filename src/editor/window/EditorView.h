#pragma once

#include "base/WindowId.h"
#include "editor/host/EditorExportResults.h"
#include "editor/window/EditorViewParts.h"
#include "ui/kit/SyncScheduler.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QHideEvent;
class QShowEvent;

namespace vido {

class BriskButton;
class EditorPreviewSettings;
class EditorSession;
class EditorTrimControls;
class LibraryRecorder;
class ProgressStrip;
class ExportQueueStatus;

// What the editor window reaches beyond the session and its preview settings.
struct EditorWindowServices {
    OpenWindow openWindow;
    // The look presets' one-time start; empty until they exist.
    std::function<void()> startPresetLibrary = {};
    EditorViewParts parts = {};
    // The export queue's finished exports; none until it exists.
    std::unique_ptr<EditorExportResults> exportResults = {};
    // What the toolbar shows of the recorder and the export queue.
    LibraryRecorder* recorder = nullptr;
    ExportQueueStatus* exports = nullptr;
};

// The content of the window "editor": toolbar, the main row (transcript,
// stage, inspector), the trim controls and the progress strip, or an empty
// state while nothing is open. It shows the editor's sheets and the
// finished exports one at a time, opens the windows the session asks for,
// and runs the window-bound services while the window is on screen.
class EditorView : public QWidget {
    Q_OBJECT
public:
    EditorView(EditorSession& session, EditorPreviewSettings& preview, EditorWindowServices services,
               QWidget* parent = nullptr);
    ~EditorView() override;

    // Runs the pending update now.
    void sync();
    void showNextExportResult();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Sheet {
        std::function<bool()> shown;
        std::function<void(bool)> setShown;
        EditorViewParts::Sheet factory;
        QPointer<QDialog> dialog;
    };

    void build();
    QWidget* slot(const QString& name, QWidget* content);
    void syncSheets();
    void dropUninstalledRequests();
    void exportResultClosed();
    void placePalette();
    void fitTrimControls();

    EditorSession& session_;
    EditorPreviewSettings& preview_;
    EditorWindowServices services_;
    SyncScheduler scheduler_;
    bool onScreen_ = false;
    int privacyRequest_ = 0;

    QWidget* content_ = nullptr;
    QWidget* toolbar_ = nullptr;
    QWidget* mainRow_ = nullptr;
    QWidget* transcript_ = nullptr;
    QWidget* stage_ = nullptr;
    QWidget* stageBlack_ = nullptr;
    QWidget* inspector_ = nullptr;
    QWidget* hairline_ = nullptr;
    QWidget* trimArea_ = nullptr;
    EditorTrimControls* trimControls_ = nullptr;
    QWidget* emptyState_ = nullptr;
    BriskButton* openButton_ = nullptr;
    ProgressStrip* strip_ = nullptr;
    QWidget* palette_ = nullptr;
    QList<Sheet> sheets_;
    QPointer<QDialog> exportResult_;
};

} // namespace vido
