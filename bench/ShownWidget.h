#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

namespace vido::bench {

// Shows the widget and runs the event loop until its window is on the screen.
inline void showExposed(QWidget& widget)
{
    widget.show();
    while (!widget.windowHandle() || !widget.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Notes when the widget's window has shown its first frame: its first
// exposure is painted and flushed to the screen.
class FirstFrame : public QObject {
public:
    explicit FirstFrame(QWidget& widget)
        : widget_(widget)
    {
        widget_.winId();
        widget_.windowHandle()->installEventFilter(this);
    }

    bool shown() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Expose || shown_ || !widget_.windowHandle()->isExposed())
            return false;
        // Handled here, so that what follows its painting is known to come after.
        watched->removeEventFilter(this);
        QCoreApplication::sendEvent(watched, event);
        shown_ = true;
        return true;
    }

private:
    QWidget& widget_;
    bool shown_ = false;
};

} // namespace vido::bench
