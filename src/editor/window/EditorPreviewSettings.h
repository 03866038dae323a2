#pragma once

#include "editor/session/SessionFacet.h"
#include "ui/theme/PreviewZoom.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace vido {

class EditorSession;
class SettingsStore;

// The frameless black top-level window of the full-screen preview; Escape
// (the editor's command) leaves it.
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* parent = nullptr);
};

// How the editor presents its preview: the stage zoom, the inspector column
// (kept across launches) and the full-screen preview window.
class EditorPreviewSettings : public QObject {
    Q_OBJECT
public:
    static inline const QString inspectorVisibleKey = QStringLiteral("EditorInspectorVisible");
    // The full-screen window's content; empty shows it black.
    using Content = std::function<QWidget*(EditorSession& session, QWidget* parent)>;

    EditorPreviewSettings(SettingsStore& settings, EditorSession& session, QObject* parent = nullptr);
    ~EditorPreviewSettings() override;

    PreviewZoom zoom() const { return zoom_; }
    void setZoom(PreviewZoom zoom);
    bool inspectorVisible() const { return inspectorVisible_; }
    // Stored on every call, also when the value stays.
    void setInspectorVisible(bool visible);
    bool isFullScreen() const { return window_ != nullptr; }

    // Over the editor window's screen; nothing while a sheet is up on it or
    // without a screen. The caller checks whether the editor may go full screen.
    void enterFullScreen(QWidget* editorWindow);
    // Already full screen, or a project is open and the session is neither
    // busy, placing nor showing the command palette.
    bool canEnterFullScreen() const;
    // Leaves full screen, or enters it over `editorWindow` when it may.
    void toggleFullScreen(QWidget* editorWindow);
    // `restoreFocus` makes the editor window active again, only while the
    // application is active.
    void exitFullScreen(bool restoreFocus);

    void setFullScreenContent(Content content) { content_ = std::move(content); }
    // Asks the editor's timeline block to scale its timeline by `factor`.
    void zoomTimeline(double factor) { emit timelineZoomRequested(factor); }
    PreviewWindow* previewWindow() const { return window_.get(); }

signals:
    void changed();
    void timelineZoomRequested(double factor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SettingsStore& settings_;
    // The whole session: the full-screen content is a stage of its own.
    EditorSession& session_;
    PreviewZoom zoom_ = PreviewZoom::Fit;
    bool inspectorVisible_ = true;
    std::unique_ptr<PreviewWindow> window_;
    // A left window waiting for its deletion; its views hold the session.
    QPointer<PreviewWindow> leaving_;
    QPointer<QWidget> editorWindow_;
    QList<QMetaObject::Connection> exits_;
    Content content_;
};

} // namespace vido
