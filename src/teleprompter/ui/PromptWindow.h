#pragma once

#include "teleprompter/PromptPanel.h"
#include "teleprompter/Teleprompter.h"

#include <QMargins>
#include <QPointer>

class QWidget;

namespace vido {

class PromptScreen;

// The floating "Teleprompter" window: a tool window without a title bar,
// moved by its toolbar, above the others on every desktop. During a take it shows
// without taking the keyboard from the program being recorded.
class PromptWindow final : public PromptPanel {
public:
    explicit PromptWindow(Teleprompter& prompt);
    ~PromptWindow() override;

    void show(bool key) override;
    void hide() override;
    void place() override;
    double contentWidth() const override;
    std::optional<uint32_t> windowNumber() const override;

    QWidget* window() const { return window_; }
    PromptScreen* screen() const { return screen_; }

    // The teleprompter's services with this window and the Inter font.
    static Teleprompter::Services services(SettingsStore& settings, RecordingShortcut& shortcuts,
                                           std::function<RecorderPhase()> recorderPhase, PromptSpeech* speech,
                                           QString defaultLanguage);

private:
    // The window manager offers moving alone: no resizing, minimising or closing.
    void offerMovingOnly();
    void rememberDecorations();

    Teleprompter& prompt_;
    QPointer<QWidget> window_;
    PromptScreen* screen_;
    // Title bar and borders around the client area, once known.
    std::optional<QMargins> decorations_;
    bool shown_ = false;
};

} // namespace vido
