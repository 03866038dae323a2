#pragma once

#include "base/WindowId.h"
#include "recording/ui/RecorderActionRow.h"
#include "recording/ui/RecordingOptionsView.h"
#include "recording/ui/SourceBox.h"
#include "recording/ui/SourcePreviewSheet.h"
#include "ui/kit/Panel.h"
#include "ui/kit/SyncScheduler.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QScrollArea;
class QToolButton;

namespace vido {

class BriskButton;
class LibraryEditor;
class LiveBadge;
class MiddleElidedLabel;
class Recorder;

struct RecorderViewServices {
    Recorder& recorder;
    OpenWindow openWindow;
    // None until the editor session is wired in: "Bearbeiten" only shows its window.
    LibraryEditor* editor = nullptr;
    std::function<void(const QString& path)> reveal;
    // Ends the application the normal way, after the relaunch script started.
    std::function<void()> requestQuit = {};
    std::function<void()> showSpeakerNotes = {};
    SourceBox::ResizeWindow resizeWindow = {};
    RecorderActionRow::ControlsFactory recordingControls = {};
};

// The content of the window "recorder": the source, the options, the
// keyboard prompts, the start controls, the status line and the last take,
// all read from the recorder and synced after its changes settle.
class RecorderView : public QWidget {
    Q_OBJECT
public:
    explicit RecorderView(RecorderViewServices services, QWidget* parent = nullptr);
    ~RecorderView() override;

    // Runs the pending update now.
    void sync();

    QLabel* titleLabel() const { return title_; }
    LiveBadge* liveBadge() const { return badge_; }
    SourceBox* sourceBox() const { return source_; }
    QToolButton* optionsDisclosure() const { return disclosure_; }
    RecordingOptionsView* options() const { return options_; }
    QWidget* inputPrompt() const { return inputPrompt_; }
    QWidget* focusPrompt() const { return focusPrompt_; }
    QWidget* restartPrompt() const { return restartPrompt_; }
    QLabel* secureInputLabel() const { return secureInput_; }
    RecorderActionRow* actionRow() const { return actions_; }
    QLabel* statusLabel() const { return status_; }
    QWidget* lastTakeRow() const { return lastTake_; }
    MiddleElidedLabel* lastTakeLabel() const { return lastTakeName_; }
    BriskButton* editButton() const { return edit_; }
    BriskButton* revealButton() const { return reveal_; }
    SourcePreviewSheet* previewSheet() const { return sheet_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void scheduleSync();

private:
    void syncSheet();
    // The open options get the height the screen's work area leaves them.
    void fitToScreen();
    void editLastTake();
    void relaunch();
    QWidget* makeHeader();
    QWidget* makeOptions();
    QWidget* makePrompts();
    QWidget* makeLastTake();

    RecorderViewServices services_;
    Recorder& recorder_;
    SyncScheduler syncScheduler_{this, [this] { sync(); }};
    QLabel* title_ = nullptr;
    LiveBadge* badge_ = nullptr;
    SourceBox* source_ = nullptr;
    Panel* optionsPanel_ = nullptr;
    QToolButton* disclosure_ = nullptr;
    QScrollArea* optionsScroll_ = nullptr;
    RecordingOptionsView* options_ = nullptr;
    Panel* inputPrompt_ = nullptr;
    Panel* focusPrompt_ = nullptr;
    Panel* restartPrompt_ = nullptr;
    QLabel* secureInput_ = nullptr;
    RecorderActionRow* actions_ = nullptr;
    QLabel* status_ = nullptr;
    QWidget* lastTake_ = nullptr;
    MiddleElidedLabel* lastTakeName_ = nullptr;
    BriskButton* edit_ = nullptr;
    BriskButton* reveal_ = nullptr;
    QPointer<SourcePreviewSheet> sheet_;
};

} // namespace vido
