#pragma once

#include "base/WindowId.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace vido {

class BriskButton;
class MiddleElidedLabel;
class Recorder;
class ThemeSwitch;

// The rows of "Aufnahmeoptionen": every control shows a recorder property
// and writes it back through the recorder.
class RecordingOptionsView : public QWidget {
    Q_OBJECT
public:
    struct Services {
        OpenWindow openWindow;
        // None until the speaker-notes panel exists: its button stays hidden.
        std::function<void()> showSpeakerNotes = {};
    };

    RecordingOptionsView(Recorder& recorder, Services services, QWidget* parent = nullptr);

    void sync();

    // The control labelled `text` (a switch, a picker's label buddy or a button).
    QWidget* control(const QString& text) const;
    QComboBox* keyboardPicker() const { return keyboardMode_; }
    QLineEdit* blocklist() const { return blocklist_; }
    MiddleElidedLabel* folderLabel() const { return folder_; }

private:
    struct Toggle {
        ThemeSwitch* widget;
        std::function<bool()> read;
    };

    ThemeSwitch* addToggle(const QString& text, std::function<bool()> read, std::function<void(bool)> write);
    QComboBox* addPicker(QWidget* row, const QString& label);

    Recorder& recorder_;
    Services services_;
    QList<Toggle> toggles_;
    QHash<QString, QWidget*> controls_;
    QComboBox* resolution_;
    QComboBox* codec_;
    QComboBox* frameRate_;
    QWidget* format_;
    ThemeSwitch* microphone_;
    ThemeSwitch* sound_;
    ThemeSwitch* webcam_;
    ThemeSwitch* cursor_;
    ThemeSwitch* clicks_;
    ThemeSwitch* zoomClicks_;
    QWidget* keyboard_;
    QComboBox* keyboardMode_;
    QLineEdit* blocklist_;
    QWidget* blocklistRow_;
    QWidget* keyboardHelp_;
    ThemeSwitch* steps_;
    QWidget* stepsHelp_;
    BriskButton* focusAccess_;
    ThemeSwitch* stepText_;
    ThemeSwitch* editablePointer_;
    QWidget* cameraRow_;
    QComboBox* camera_;
    QWidget* microphoneRow_;
    QComboBox* microphoneInput_;
    ThemeSwitch* levelAudio_;
    ThemeSwitch* desktopIcons_;
    BriskButton* speakerNotes_;
    MiddleElidedLabel* folder_;
};

} // namespace vido
