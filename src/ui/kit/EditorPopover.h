#pragma once

#include <QFrame>
#include <QPointer>
#include <functional>

class QKeyEvent;

namespace vido {

// A frameless popup under its anchor button, shown while the session's
// flag is true; closing it (a click outside, Escape) writes the flag false.
class EditorPopover : public QFrame {
    Q_OBJECT
public:
    using SetShown = std::function<void(bool)>;
    // Runs the command bound to a plain key pressed in `window` while `focus`
    // has the keyboard; true when one ran.
    using PassKey = std::function<bool(QObject* focus, const QWidget* window, const QKeyEvent& key)>;

    EditorPopover(QWidget* anchor, SetShown setShown, PassKey passKey);

    // Shows or hides it to match the flag.
    void follow(bool shown);

protected:
    void hideEvent(QHideEvent* event) override;
    // The window's editing keys still work while the popup has the keyboard:
    // T closes the sections again, S splits once more, Ctrl+Z undoes.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<QWidget> anchor_;
    SetShown setShown_;
    PassKey passKey_;
};

} // namespace vido
