#include "platform/desktop/DesktopProbes.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <pulse/pulseaudio.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <xcb/record.h>
#include <xcb/xcb.h>

namespace vido::DesktopProbes {

namespace {

bool withDisplay(bool needRecord)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    bool answers = !xcb_connection_has_error(connection);
    if (answers && needRecord) {
        const xcb_query_extension_reply_t* record = xcb_get_extension_data(connection, &xcb_record_id);
        answers = record && record->present;
    }
    xcb_disconnect(connection);
    return answers;
}

struct SoundQuestion {
    bool done = false;
    bool hasSource = false;
};

} // namespace

bool displayAnswers() { return withDisplay(false); }

bool displayOffersRecord() { return withDisplay(true); }

bool soundServerHasDefaultSource(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    pa_mainloop* loop = pa_mainloop_new();
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "BRISKTALLOW Vido");
    SoundQuestion question;
    pa_context_set_state_callback(
        context,
        [](pa_context* c, void* data) {
            auto* q = static_cast<SoundQuestion*>(data);
            const pa_context_state_t state = pa_context_get_state(c);
            if (state == PA_CONTEXT_READY) {
                pa_operation_unref(pa_context_get_server_info(
                    c,
                    [](pa_context*, const pa_server_info* info, void* d) {
                        auto* answer = static_cast<SoundQuestion*>(d);
                        answer->hasSource = info && info->default_source_name && *info->default_source_name;
                        answer->done = true;
                    },
                    q));
            } else if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) {
                q->done = true;
            }
        },
        &question);
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        question.done = true;
    while (!question.done) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        if (pa_mainloop_prepare(loop, int(left.count())) < 0 || pa_mainloop_poll(loop) < 0
            || pa_mainloop_dispatch(loop) < 0)
            break;
    }
    pa_context_disconnect(context);
    pa_context_unref(context);
    pa_mainloop_free(loop);
    return question.done && question.hasSource;
}

bool cameraAvailable(const QString& devices)
{
    const QStringList names = QDir(devices).entryList({QStringLiteral("video*")}, QDir::System | QDir::Files);
    for (const QString& name : names) {
        const int fd = ::open(QFile::encodeName(QDir(devices).filePath(name)).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        v4l2_capability capability{};
        int result;
        do
            result = ::ioctl(fd, VIDIOC_QUERYCAP, &capability);
        while (result < 0 && errno == EINTR);
        ::close(fd);
        const std::uint32_t caps =
            (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps : capability.capabilities;
        if (result == 0 && (caps & V4L2_CAP_VIDEO_CAPTURE))
            return true;
    }
    return false;
}

bool accessibilityBusAnswers(std::chrono::milliseconds timeout)
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty())
        return false;
    const QString name = QStringLiteral("vido-a11y-probe");
    bool answers = false;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(address, name);
        if (bus.isConnected()) {
            const QDBusMessage reply = bus.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
                                                                               QStringLiteral("/org/a11y/bus"),
                                                                               QStringLiteral("org.a11y.Bus"),
                                                                               QStringLiteral("GetAddress")),
                                                QDBus::Block, int(timeout.count()));
            answers = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                && !reply.arguments().first().toString().isEmpty();
        }
    }
    QDBusConnection::disconnectFromBus(name);
    return answers;
}

bool openSettingsPanel(Panel panel)
{
    const bool sound = panel == Panel::Sound;
    const QString gnome = QStandardPaths::findExecutable(QStringLiteral("gnome-control-center"));
    if (!gnome.isEmpty())
        return QProcess::startDetached(gnome, {sound ? QStringLiteral("sound") : QStringLiteral("universal-access")});
    const QString kde = QStandardPaths::findExecutable(QStringLiteral("systemsettings"));
    if (!kde.isEmpty())
        return QProcess::startDetached(kde, {sound ? QStringLiteral("kcm_pulseaudio") : QStringLiteral("kcm_access")});
    return false;
}

} // namespace vido::DesktopProbes
