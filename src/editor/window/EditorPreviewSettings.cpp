#include "editor/window/EditorPreviewSettings.h"

#include "editor/window/TrimControlRules.h"
#include "platform/settings/SettingsStore.h"

#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace vido {

PreviewWindow::PreviewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("previewWindow"));
    setAccessibleName(tr("Vollbild-Vorschau"));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setMouseTracking(true);
}

EditorPreviewSettings::EditorPreviewSettings(SettingsStore& settings, EditorSession& session, QObject* parent)
    : QObject(parent)
    , settings_(settings)
    , session_(session)
    // Anything but a stored Boolean reads as shown.
    , inspectorVisible_(settings.value(inspectorVisibleKey).isBool() ? settings.value(inspectorVisibleKey).toBool()
                                                                       : true)
{
}

// A full-screen window still open, or left and not yet deleted, goes with the
// settings: no event of its own runs now, and its views never outlive the session.
EditorPreviewSettings::~EditorPreviewSettings()
{
    if (editorWindow_)
        editorWindow_->removeEventFilter(this);
    if (window_)
        window_->removeEventFilter(this);
    delete leaving_.data();
}

void EditorPreviewSettings::setZoom(PreviewZoom zoom)
{
    if (zoom == zoom_)
        return;
    zoom_ = zoom;
    emit changed();
}

void EditorPreviewSettings::setInspectorVisible(bool visible)
{
    const bool changing = visible != inspectorVisible_;
    inspectorVisible_ = visible;
    settings_.setBool(inspectorVisibleKey, visible);
    if (changing)
        emit changed();
}

static bool sheetAttached(const QWidget* window)
{
    for (const QDialog* dialog : window->findChildren<QDialog*>())
        if (dialog->isVisible() && dialog->windowModality() == Qt::WindowModal)
            return true;
    return false;
}

void EditorPreviewSettings::enterFullScreen(QWidget* editorWindow)
{
    if (isFullScreen() || !editorWindow || sheetAttached(editorWindow))
        return;
    QScreen* screen = editorWindow->screen() ? editorWindow->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;

    window_ = std::make_unique<PreviewWindow>();
    window_->setScreen(screen);
    window_->setGeometry(screen->geometry());
    if (content_) {
        auto* layout = new QVBoxLayout(window_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content_(session_, window_.get()));
    }
    editorWindow_ = editorWindow;
    exits_ = {
        connect(qApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state != Qt::ApplicationActive)
                        exitFullScreen(false);
                }),
        // The url at entry does not end it; any later one does.
        SessionFacet(session_).onUrlChanged(this, [this] { exitFullScreen(true); }),
    };
    editorWindow->installEventFilter(this);
    window_->installEventFilter(this);
    emit changed();
    window_->showFullScreen();
    window_->raise();
    window_->activateWindow();
}

bool EditorPreviewSettings::canEnterFullScreen() const
{
    return isFullScreen() || TrimControlRules::keysActive(TrimControlRules::KeyState::of(session_));
}

void EditorPreviewSettings::toggleFullScreen(QWidget* editorWindow)
{
    if (isFullScreen())
        exitFullScreen(true);
    else if (canEnterFullScreen())
        enterFullScreen(editorWindow);
}

bool EditorPreviewSettings::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editorWindow_ && event->type() == QEvent::Close)
        exitFullScreen(false);
    // The window manager's close (Alt+F4) leaves full screen like Escape.
    else if (window_ && watched == window_.get() && event->type() == QEvent::Close)
        exitFullScreen(true);
    return QObject::eventFilter(watched, event);
}

void EditorPreviewSettings::exitFullScreen(bool restoreFocus)
{
    if (!window_)
        return;
    const QPointer<QWidget> editorWindow = editorWindow_;
    for (const auto& exit : exits_)
        disconnect(exit);
    exits_.clear();
    if (editorWindow)
        editorWindow->removeEventFilter(this);
    editorWindow_ = nullptr;
    // Deleted later: the exit may come from the window's own key or focus event.
    delete leaving_.data();
    leaving_ = window_.release();
    leaving_->removeEventFilter(this);
    leaving_->hide();
    leaving_->deleteLater();
    emit changed();
    if (restoreFocus && QGuiApplication::applicationState() == Qt::ApplicationActive && editorWindow
        && editorWindow->isVisible()) {
        editorWindow->raise();
        editorWindow->activateWindow();
    }
}

} // namespace vido

#include "moc_EditorPreviewSettings.cpp"
