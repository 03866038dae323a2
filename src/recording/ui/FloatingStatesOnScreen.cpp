#include "recording/ui/FloatingStatesOnScreen.h"

#include "platform/capture/FloatingPanelStates.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

namespace vido {

namespace {

class AskWhenExposed : public QObject {
public:
    AskWhenExposed(QWindow& window, WId id) : QObject(&window), window_(window), id_(id) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose) {
            const bool exposed = window_.isExposed();
            if (exposed && !exposed_)
                keepFloatingPanelStates(uint32_t(id_));
            exposed_ = exposed;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWindow& window_;
    WId id_;
    bool exposed_ = false;
};

} // namespace

void keepFloatingStatesOnScreen(QWidget& panel)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const WId id = panel.winId(); // the native window, still unmapped: its wishes go in the property
    keepFloatingPanelStates(uint32_t(id));
    QWindow* window = panel.windowHandle();
    window->installEventFilter(new AskWhenExposed(*window, id));
}

} // namespace vido
