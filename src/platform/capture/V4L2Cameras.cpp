#include "platform/capture/X11CaptureService.h"

#include <QCollator>
#include <QDir>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vido {

QList<CaptureDevice> X11CaptureService::cameras()
{
    // Every video node that captures pictures; metadata nodes of the same
    // camera are left out by their capabilities.
    QStringList nodes = QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System);
    QCollator numeric;
    numeric.setNumericMode(true);
    std::sort(nodes.begin(), nodes.end(), numeric);
    QList<CaptureDevice> devices;
    for (const QString& node : std::as_const(nodes)) {
        const QByteArray path = QStringLiteral("/dev/%1").arg(node).toLocal8Bit();
        const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        v4l2_capability capability{};
        const bool queried = ::ioctl(fd, VIDIOC_QUERYCAP, &capability) == 0;
        ::close(fd);
        if (!queried)
            continue;
        const uint32_t caps = (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps : capability.capabilities;
        if (!(caps & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE)))
            continue;
        devices.append({QString::fromLocal8Bit(path), QString::fromUtf8(reinterpret_cast<const char*>(capability.card))});
    }
    return devices;
}

} // namespace vido
