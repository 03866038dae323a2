#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

#include <functional>

class QKeyEvent;

namespace vido {

// Hands the plain keys pressed in one window to a handler, one lower-cased
// character each (the arrow keys as U+F702 and U+F703). The application's
// plain-key filter offers every key press to the hosts first; a host passes
// keys of other windows, keys while a modal dialog is up, keys typed into a
// text input, keys with Shift, Ctrl, Alt or Meta, and repeats (except Left
// and Right when repeats are allowed).
class TimelineShortcutHost : public QObject {
    Q_OBJECT
public:
    static constexpr char16_t leftArrow = 0xF702;
    static constexpr char16_t rightArrow = 0xF703;

    // Returns true when the key was used.
    using Perform = std::function<bool(QChar)>;

    explicit TimelineShortcutHost(QObject* parent = nullptr);
    ~TimelineShortcutHost() override;

    void setPerform(Perform perform);
    void setAllowRepeat(bool allow);
    // The window the host sits in; none while it is in no window.
    void setWindow(QWindow* window);

    // True when the key was consumed; `focus` is the object with the
    // keyboard focus, the window the one the key was pressed in.
    bool handle(QObject* focus, const QWindow* eventWindow, const QKeyEvent& key) const;

    // Offers a key press to every host; true when one consumed it.
    static bool offer(QObject* focus, const QWindow* eventWindow, const QKeyEvent& key);

private:
    Perform perform_;
    bool allowRepeat_ = false;
    QPointer<QWindow> window_;
};

// Whether the object takes typed text (an editable field of any kind).
bool takesText(QObject* object);

} // namespace vido
