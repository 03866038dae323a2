#pragma once

#include <QFrame>
#include <QPointer>
#include <functional>

namespace vido {

// A frameless popup under its anchor button, shown while the session's
// flag is true; closing it (a click outside, Escape) writes the flag false.
class EditorPopover : public QFrame {
    Q_OBJECT
public:
    using SetShown = std::function<void(bool)>;

    EditorPopover(QWidget* anchor, SetShown setShown);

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
};

} // namespace vido
