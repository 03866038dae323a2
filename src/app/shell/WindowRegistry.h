#pragma once

#include "app/shell/core/WindowSpecs.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace vido {

// Opens the application's windows by identifier, one live instance each.
// Subsystems register the content of their window; a window without content
// shows a placeholder with its title.
class WindowRegistry : public QObject {
    Q_OBJECT
public:
    using ContentFactory = std::function<QWidget*()>;

    explicit WindowRegistry(QObject* parent = nullptr);
    ~WindowRegistry() override;

    void registerContent(const QString& id, ContentFactory factory);

    // Raises the open window of `id`, or creates and shows it; null for an unknown id.
    QWidget* open(const QString& id);

    // The live window of `id`, if it is open.
    QWidget* window(const QString& id) const;

signals:
    void windowCreated(const QString& id, QWidget* window);

private:
    QWidget* create(const WindowSpec& spec);

    QHash<QString, ContentFactory> factories_;
    QHash<QString, QPointer<QWidget>> windows_;
};

} // namespace vido
