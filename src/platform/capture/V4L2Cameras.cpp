#include "platform/capture/CameraMode.h"
#include "platform/capture/X11CaptureService.h"

#include <QCollator>
#include <QDir>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vido {

namespace {

// FFmpeg's input names of the pixel formats cameras commonly offer.
struct KnownFormat {
    uint32_t fourcc;
    const char* name;
    bool compressed;
};
constexpr KnownFormat knownFormats[] = {
    {V4L2_PIX_FMT_YUYV, "yuyv422", false}, {V4L2_PIX_FMT_UYVY, "uyvy422", false},
    {V4L2_PIX_FMT_NV12, "nv12", false},    {V4L2_PIX_FMT_YUV420, "yuv420p", false},
    {V4L2_PIX_FMT_RGB24, "rgb24", false},  {V4L2_PIX_FMT_BGR24, "bgr24", false},
    {V4L2_PIX_FMT_MJPEG, "mjpeg", true},   {V4L2_PIX_FMT_JPEG, "mjpeg", true},
};

int ioctlRetrying(int fd, unsigned long request, void* argument)
{
    int result = 0;
    do {
        result = ::ioctl(fd, request, argument);
    } while (result < 0 && errno == EINTR);
    return result;
}

QList<double> frameRates(int fd, uint32_t fourcc, QSize size)
{
    QList<double> rates;
    v4l2_frmivalenum interval{};
    interval.pixel_format = fourcc;
    interval.width = uint32_t(size.width());
    interval.height = uint32_t(size.height());
    for (interval.index = 0; ioctlRetrying(fd, VIDIOC_ENUM_FRAMEINTERVALS, &interval) == 0; ++interval.index) {
        if (interval.type == V4L2_FRMIVAL_TYPE_DISCRETE) {
            if (interval.discrete.numerator > 0)
                rates.append(double(interval.discrete.denominator) / interval.discrete.numerator);
            continue;
        }
        // A range: its fastest end is what the choice needs.
        if (interval.stepwise.min.numerator > 0)
            rates.append(double(interval.stepwise.min.denominator) / interval.stepwise.min.numerator);
        break;
    }
    return rates;
}

QList<CameraFormat::Size> frameSizes(int fd, uint32_t fourcc)
{
    QList<CameraFormat::Size> sizes;
    v4l2_frmsizeenum frame{};
    frame.pixel_format = fourcc;
    for (frame.index = 0; ioctlRetrying(fd, VIDIOC_ENUM_FRAMESIZES, &frame) == 0; ++frame.index) {
        if (frame.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
            const QSize size(int(frame.discrete.width), int(frame.discrete.height));
            sizes.append({size, frameRates(fd, fourcc, size)});
            continue;
        }
        // A range: its largest end within 1920 × 1080, and its smallest.
        const QSize largest(int(std::min<uint32_t>(frame.stepwise.max_width, 1920)),
                            int(std::min<uint32_t>(frame.stepwise.max_height, 1080)));
        const QSize smallest(int(frame.stepwise.min_width), int(frame.stepwise.min_height));
        for (const QSize size : {largest, smallest})
            sizes.append({size, frameRates(fd, fourcc, size)});
        break;
    }
    return sizes;
}

} // namespace

QList<CameraFormat> cameraFormats(const QString& node)
{
    QList<CameraFormat> formats;
    const QByteArray path = node.toLocal8Bit();
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return formats;
    v4l2_fmtdesc description{};
    description.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    for (description.index = 0; ioctlRetrying(fd, VIDIOC_ENUM_FMT, &description) == 0; ++description.index) {
        const auto known = std::find_if(std::begin(knownFormats), std::end(knownFormats),
                                        [&](const KnownFormat& k) { return k.fourcc == description.pixelformat; });
        if (known == std::end(knownFormats))
            continue;
        formats.append({QString::fromLatin1(known->name), known->compressed, frameSizes(fd, description.pixelformat)});
    }
    ::close(fd);
    return formats;
}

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
