#pragma once

#include "app/shell/core/WindowSpecs.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

namespace vido {

// Opens the application's windows by id, one live instance each.
// Subsystems register the content of their window; a window without content
// shows a placeholder with its title.
class WindowRegistry : public QObject {
    Q_OBJECT
public:
    using ContentFactory = std::function<QWidget*()>;

    explicit WindowRegistry(QObject* parent = nullptr);
    ~WindowRegistry() override;

    void registerContent(WindowId id, ContentFactory factory);

    // Raises the open window of `id`, or creates and shows it.
    QWidget* open(WindowId id);

    // The live window of `id`, if it is open.
    QWidget* window(WindowId id) const;

signals:
    void windowCreated(WindowId id, QWidget* window);

private:
    QWidget* create(const WindowSpec& spec);
    // The first size and place on the screen the window opens on.
    void place(QWidget* window, const WindowSpec& spec);

    std::map<WindowId, ContentFactory> factories_;
    std::map<WindowId, QPointer<QWidget>> windows_;
};

} // namespace vido
