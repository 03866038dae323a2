#include "app/shell/WindowRegistry.h"

#include "app/shell/PlaceholderView.h"
#include "app/shell/core/WindowPlacement.h"
#include "ui/kit/AppStyle.h"

#include <QApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace vido {

namespace {

// Asked of the window itself: the widget's copy of its frame is brought up to
// date by its next move or resize only, which may never come.
QMargins frameMargins(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// The window manager's frame as another open window wears it: a window
// not yet shown has none to ask for.
QMargins knownFrameMargins()
{
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->isWindow() && !(window->windowFlags() & Qt::FramelessWindowHint)
            && window->windowType() == Qt::Window && !frameMargins(window).isNull())
            return frameMargins(window);
    return {};
}

// A window opens on the screen the user works on.
QScreen* openingScreen()
{
    if (const QWidget* active = QApplication::activeWindow(); active && active->screen())
        return active->screen();
    return QGuiApplication::primaryScreen();
}

// Once the window manager has framed the window, its real frame is known:
// a first window, or one framed thicker than the others, is fitted again.
class FrameFit : public QObject {
public:
    FrameFit(QWidget* window, QSize wanted, QSize least)
        : QObject(window)
        , window_(window)
        , wanted_(wanted)
        , least_(least)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && window_->windowHandle()->isExposed()) {
            const QRect area = window_->screen()->availableGeometry();
            if (!area.contains(window_->windowHandle()->frameGeometry()))
                window_->setGeometry(firstWindowGeometry(wanted_, least_, frameMargins(window_), area));
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
    QSize wanted_;
    QSize least_;
};

} // namespace

WindowRegistry::WindowRegistry(QObject* parent)
    : QObject(parent)
{
}

WindowRegistry::~WindowRegistry()
{
    for (const auto& [id, window] : windows_)
        delete window.data();
}

void WindowRegistry::registerContent(WindowId id, ContentFactory factory)
{
    factories_[id] = std::move(factory);
}

QWidget* WindowRegistry::window(WindowId id) const
{
    const auto found = windows_.find(id);
    return found != windows_.end() ? found->second.data() : nullptr;
}

QWidget* WindowRegistry::open(WindowId id)
{
    QWidget* window = this->window(id);
    if (!window) {
        const WindowSpec& spec = windowSpec(id);
        window = create(spec);
        windows_[id] = window;
        emit windowCreated(id, window);
        place(window, spec);
    }
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QWidget* WindowRegistry::create(const WindowSpec& spec)
{
    auto* window = new QWidget(nullptr, Qt::Window);
    window->setObjectName(spec.name);
    window->setAttribute(Qt::WA_DeleteOnClose);
    const QString title = QCoreApplication::translate("WindowRegistry", spec.title.toUtf8().constData());
    window->setWindowTitle(title);
    if (spec.appearance == WindowSpec::Appearance::System)
        window->setPalette(systemPalette());

    const auto factory = factories_.find(spec.id);
    QWidget* content = factory != factories_.end() ? factory->second() : new PlaceholderView(title);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    if (spec.fixedContentWidth)
        content->setFixedWidth(*spec.fixedContentWidth);
    if (spec.resizing == WindowSpec::Resizing::FixedToContent)
        layout->setSizeConstraint(QLayout::SetFixedSize);
    return window;
}

void WindowRegistry::place(QWidget* window, const WindowSpec& spec)
{
    QScreen* screen = openingScreen();
    window->setScreen(screen);
    window->layout()->activate();
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    // A window fixed to its content opens at its content's size.
    const QSize wanted = spec.resizing == WindowSpec::Resizing::FixedToContent ? window->sizeHint()
                                                                                 : spec.defaultSize.value_or(window->sizeHint());
    // The size fits the work area; the place stays the window manager's
    // choice unless that leaves the window partly off the screen.
    window->resize(firstWindowGeometry(wanted, least, knownFrameMargins(), screen->availableGeometry()).size());
    window->winId(); // its native window, to watch for the first exposure
    window->windowHandle()->installEventFilter(new FrameFit(window, wanted, least));
}

} // namespace vido

#include "moc_WindowRegistry.cpp"
