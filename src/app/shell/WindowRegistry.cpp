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
    for (const QPointer<QWidget>& window : std::as_const(windows_))
        delete window.data();
}

void WindowRegistry::registerContent(const QString& id, ContentFactory factory)
{
    factories_.insert(id, std::move(factory));
}

QWidget* WindowRegistry::window(const QString& id) const { return windows_.value(id).data(); }

QWidget* WindowRegistry::open(const QString& id)
{
    const WindowSpec* spec = findWindowSpec(id);
    if (!spec)
        return nullptr;
    QWidget* window = windows_.value(id).data();
    if (!window) {
        window = create(*spec);
        windows_.insert(id, window);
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
    window->setObjectName(spec.id);
    window->setAttribute(Qt::WA_DeleteOnClose);
    const QString title = QCoreApplication::translate("WindowRegistry", spec.title.toUtf8().constData());
    window->setWindowTitle(title);
    if (spec.appearance == WindowSpec::Appearance::System)
        window->setPalette(systemPalette());

    const auto factory = factories_.constFind(spec.id);
    QWidget* content = factory != factories_.constEnd() ? (*factory)() : new PlaceholderView(title);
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
