#pragma once

#include "commands/CommandRegistry.h"

#include <QObject>

class QKeyEvent;

namespace vido {

// The one application event filter for keys without Ctrl, Alt or Meta: a
// press outside a text field runs the registry's enabled command bound to it
// in a context the key's window has open (the application's always, those of
// the window's visible key scopes unless a modal dialog of another window is
// up), and then goes no further.
class PlainKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit PlainKeyFilter(const CommandRegistry& registry, QObject* parent = nullptr);
    ~PlainKeyFilter() override;

    // True when the key, pressed in `window` with `focus` holding the
    // keyboard, ran a command.
    bool offer(QObject* focus, const QWidget* window, const QKeyEvent& key) const;
    // The same through the installed filter: a popup passes on the keys of
    // the window it belongs to.
    static bool offerToInstalled(QObject* focus, const QWidget* window, const QKeyEvent& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const CommandRegistry& registry_;
};

// Whether the object takes typed text (an editable field of any kind).
bool takesText(QObject* object);

} // namespace vido
