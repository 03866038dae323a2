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

} // namespace vido::bench
