#include "app/shell/WindowRegistry.h"

#include "app/shell/PlaceholderView.h"
#include "ui/kit/AppStyle.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace vido {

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
        window = create(windowSpec(id));
        windows_[id] = window;
        emit windowCreated(id, window);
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
    if (spec.defaultSize)
        window->resize(*spec.defaultSize);
    return window;
}

} // namespace vido

#include "moc_WindowRegistry.cpp"
