#pragma once

#include "input/PromptShortcut.h"
#include "recording/RecorderTeleprompter.h"
#include "teleprompter/PromptLayout.h"
#include "teleprompter/ScriptFollower.h"
#include "teleprompter/types/ProjectScripts.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace vido {

class PromptPanel;
class PromptSpeech;
class RecordingShortcut;
class SettingsStore;

// The process-wide teleprompter: the reader's settings, the script of the
// take in display lines, the word reached and its movement by hand, at a set
// pace or by the speaker's voice. Main thread only.
class Teleprompter : public QObject, public RecorderTeleprompter {
    Q_OBJECT
public:
    struct Services {
        SettingsStore& settings;
        RecordingShortcut& shortcuts;
        // Seconds of a monotonic clock.
        std::function<double()> clock;
        std::function<RecorderPhase()> recorderPhase;
        // Makes the prompt window on first show.
        std::function<std::unique_ptr<PromptPanel>(Teleprompter&)> makePanel;
        // The width of a text in the prompt font at a size in pixels.
        std::function<double(const QString& text, double fontSize)> measure;
        PromptSpeech* speech = nullptr;
        QString defaultLanguage = QStringLiteral("en-US");
    };

    static constexpr int tickMilliseconds = 75;

    explicit Teleprompter(Services services, QObject* parent = nullptr);
    ~Teleprompter() override;

    // Settings, stored under "PromptMode", "PromptSource", "PromptWPM",
    // "PromptFontSize", "PromptWidth", "PromptSpacing", "PromptMarker",
    // "PromptMirrored" and "PromptLanguage".
    PromptMode mode() const { return mode_; }
    void setMode(PromptMode mode);
    ProjectScripts::Source source() const { return source_; }
    void setSource(ProjectScripts::Source source);
    double wordsPerMinute() const { return wordsPerMinute_; }
    void setWordsPerMinute(double value);
    double fontSize() const { return fontSize_; }
    void setFontSize(double value);
    double width() const { return width_; }
    void setWidth(double value);
    double spacing() const { return spacing_; }
    void setSpacing(double value);
    double marker() const { return marker_; }
    void setMarker(double value);
    bool mirrored() const { return mirrored_; }
    void setMirrored(bool value);
    const QString& language() const { return language_; }
    void setLanguage(const QString& value);

    const QString& text() const { return text_; }
    int word() const { return word_; }
    const QList<PromptLine>& lines() const { return lines_; }
    bool held() const { return held_; }
    void setHeld(bool value);
    std::optional<int> countdown() const { return countdown_; }
    const std::optional<QString>& note() const { return note_; }
    bool activeTake() const override { return activeTake_; }
    std::optional<PromptMode> driver() const { return driver_; }
    const ScriptFollower& follower() const { return follower_; }

    // The recorder's side.
    void beginTake(const ProjectScripts& scripts) override;
    void recorderStateChanged(RecorderPhase phase, std::optional<int> countdown, bool canShowHUD) override;
    bool canExcludeFromCapture(bool hasFilter, bool screenCaptureAccess) const override;
    std::optional<uint32_t> panelWindowNumber() const override;
    void hidePanel() override;

    // The script studio's preview: only while the recorder is ready.
    void preview(const ProjectScripts& scripts);
    void showPanel(bool key);
    void perform(PromptShortcut shortcut);
    void moveLines(int delta);
    // Toggles held and starts or stops the movement (play or pause).
    void togglePause();
    void updateDriver();
    void stopDriver();
    bool shouldRun() const;
    void relayout();
    void followSpeech(const QString& text, bool isFinal, bool newUtterance);

signals:
    void modeChanged();
    void sourceChanged();
    void wordsPerMinuteChanged();
    void fontSizeChanged();
    void widthChanged();
    void spacingChanged();
    void markerChanged();
    void mirroredChanged();
    void languageChanged();
    void textChanged();
    void wordChanged();
    void linesChanged();
    void heldChanged();
    void countdownChanged();
    void noteChanged();
    void activeTakeChanged();

private:
    void load(const QString& script);
    void setWord(int word);
    void setNote(std::optional<QString> note);
    void setActiveTake(bool value);
    void startRunner();
    void tick();
    void endTake();

    Services services_;
    PromptMode mode_ = PromptMode::manual;
    ProjectScripts::Source source_ = ProjectScripts::Source::teleprompter;
    double wordsPerMinute_ = 145;
    double fontSize_ = 28;
    double width_ = 500;
    double spacing_ = 11;
    double marker_ = 0.42;
    bool mirrored_ = false;
    QString language_;

    QString text_;
    int word_ = 0;
    QList<PromptLine> lines_;
    bool held_ = false;
    std::optional<int> countdown_;
    std::optional<QString> note_;
    bool activeTake_ = false;

    RecorderPhase phase_ = RecorderPhase::ready;
    bool available_ = false;
    bool continuingCountdown_ = false;
    std::unique_ptr<PromptPanel> panel_;
    QTimer runner_;
    double lastTick_ = 0;
    std::optional<PromptMode> driver_;
    int wordCount_ = 0;
    ScriptFollower follower_;
    double fractionalWord_ = 0;
};

} // namespace vido
