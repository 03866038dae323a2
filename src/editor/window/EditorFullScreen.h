#pragma once

#include "editor/session/SessionFacet.h"
#include "editor/window/EditorViewParts.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QTimer;

namespace vido {

class EditorIconButton;
class EditorPreviewSettings;
class EditorScrubber;
class EditorSession;
class EditorStage;

// The full-screen preview window's content: the stage on black with a
// control bar (play, time, scrubber) that hides two seconds after the last
// pointer movement or playback key. The stage's keys (space, J, K, L and the
// arrows) drive playback, held arrows repeat; Escape reaches the preview
// window, which leaves full screen.
class EditorFullScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int hideDelayMs = 2000;

    EditorFullScreen(EditorSession& session, EditorPreviewSettings& settings, EditorViewParts parts,
                     QWidget* parent = nullptr);
    ~EditorFullScreen() override;

    // Shows the bar and starts its two seconds over.
    void revealControls();
    bool controlsVisible() const { return controlsVisible_; }
    // Shows and hides the bar without fading.
    void setReduceMotion(bool reduce) { reduceMotion_ = reduce; }
    // Hides the bar when it fires; tests fire it themselves.
    QTimer& hideTimer() const { return *hideTimer_; }
    QString timeText() const;
    EditorStage* stage() const { return stage_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void hideControls();
    void setControlsVisible(bool visible);
    void syncTransport();
    void syncTime();
    void placeBar();

    SessionFacet session_;
    EditorPreviewSettings& settings_;
    EditorStage* stage_;
    QWidget* bar_;
    EditorIconButton* play_;
    EditorIconButton* pause_;
    QLabel* time_;
    EditorScrubber* scrubber_;
    QTimer* hideTimer_;
    bool controlsVisible_ = true;
    bool reduceMotion_ = false;
};

} // namespace vido
