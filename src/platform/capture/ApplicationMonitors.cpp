#include "platform/capture/ApplicationMonitors.h"

#include "platform/capture/X11Windows.h"

#include <QGuiApplication>

namespace vido {

std::vector<CaptureDisplay> applicationMonitors()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return {};
    xcb_connection_t* c = x11->connection();
    return x11::monitors(c, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root);
}

} // namespace vido
