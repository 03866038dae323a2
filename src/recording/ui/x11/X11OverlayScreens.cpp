#include "recording/ui/x11/X11OverlayScreens.h"

#include "platform/capture/ApplicationMonitors.h"

#include <QGuiApplication>
#include <QScreen>

namespace vido {

X11OverlayScreens::X11OverlayScreens(QObject* parent) : OverlayScreens(parent)
{
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        watch(screen);
        emit changed();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &OverlayScreens::changed);
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
}

void X11OverlayScreens::watch(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &OverlayScreens::changed);
}

QList<OverlayScreen> X11OverlayScreens::screens() const
{
    const std::vector<CaptureDisplay> monitors = applicationMonitors();
    QList<OverlayScreen> result;
    for (QScreen* screen : QGuiApplication::screens()) {
        OverlayScreen overlay;
        overlay.geometry = screen->geometry();
        overlay.devicePixelRatio = screen->devicePixelRatio();
        overlay.rootRect = QRect(overlay.geometry.topLeft(), overlay.geometry.size() * overlay.devicePixelRatio);
        for (const CaptureDisplay& monitor : monitors)
            if (monitor.id == screen->name())
                overlay.rootRect = monitor.frame;
        result.append(overlay);
    }
    return result;
}

} // namespace vido

#include "moc_X11OverlayScreens.cpp"
