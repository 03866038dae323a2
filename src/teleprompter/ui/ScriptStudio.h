#pragma once

#include "editor/session/SessionFacet.h"
#include "teleprompter/types/ProjectScripts.h"

#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QComboBox;
class QLabel;
class QTimer;

namespace vido {

class BriskButton;
class ScriptTextEdit;
class EditorSegments;
class Recorder;
class SettingsStore;
class SliderRow;
class Teleprompter;
class ThemeSwitch;

// The "scripts" window: the three scripts of the open project or of the
// next recording, typed or imported, and the teleprompter's settings.
// Keeps no data of its own: every edit goes to the session or the recorder.
class ScriptStudio : public QWidget {
    Q_OBJECT
public:
    struct Parts {
        Recorder& recorder;
        SessionFacet editor;
        Teleprompter& prompt;
        SettingsStore& settings;
        // The chosen file, or none when cancelled.
        std::function<std::optional<QString>(QWidget* parent)> chooseFile;
        QString defaultLanguage;
    };

    explicit ScriptStudio(Parts parts, QWidget* parent = nullptr);
    ~ScriptStudio() override;

    bool editsProject() const;
    ProjectScripts currentScripts() const;
    void write(const QString& text);
    // Chooses a file and imports it off the main thread; importFinished
    // follows once its text or its error is shown.
    void importScript();
    void copyToNextRecording();
    void previewPrompt();
    // A window-modal chooser of text, Markdown and RTF files.
    static std::optional<QString> chooseScriptFile(QWidget* parent);
    // The prompt languages: sorted, without duplicates.
    static QStringList promptLanguages(const QString& defaultLanguage);

signals:
    void importFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void projectChanged();
    void arrangeButtons();
    void sync();
    void endTyping();

    Parts parts_;
    ProjectScripts::Source field_ = ProjectScripts::Source::teleprompter;
    bool project_ = true;
    std::optional<QString> notice_;
    bool importing_ = false;

    EditorSegments* target_;
    EditorSegments* fields_;
    ScriptTextEdit* editor_;
    BriskButton* import_;
    BriskButton* copy_;
    QBoxLayout* buttons_;
    QWidget* importingRow_;
    QLabel* noticeLabel_;
    QWidget* settingsColumn_;
    ThemeSwitch* startWithTake_;
    QComboBox* source_;
    QComboBox* mode_;
    SliderRow* speed_;
    QWidget* languageRow_;
    QComboBox* language_;
    SliderRow* fontSize_;
    SliderRow* width_;
    SliderRow* spacing_;
    SliderRow* marker_;
    ThemeSwitch* mirrored_;
    QComboBox* drawingShortcut_;
    SliderRow* drawingDuration_;
    QTimer* typingIdle_;
    bool typing_ = false;
};

} // namespace vido
