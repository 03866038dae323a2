#include "platform/capture/X11CaptureService.h"

#include "platform/capture/X11CaptureStream.h"
#include "platform/capture/X11Windows.h"

#include <QCoreApplication>
#include <xcb/composite.h>

#include <pulse/pulseaudio.h>
#include <unistd.h>

#include <memory>

namespace vido {

namespace {

x11::Connection connectOrThrow()
{
    x11::Connection c = x11::openConnection();
    if (xcb_connection_has_error(c.get()))
        throw Error(
            QCoreApplication::translate("X11CaptureService", "Die Bildschirminhalte konnten nicht abgefragt werden."));
    return c;
}

bool hasComposite(xcb_connection_t* c)
{
    return x11::reply(xcb_composite_query_version_reply(c, xcb_composite_query_version(c, 0, 4), nullptr)) != nullptr;
}

} // namespace

ShareableContent X11CaptureService::shareableContent(bool includeDesktopWindows, bool onScreenWindowsOnly)
{
    x11::Connection c = connectOrThrow();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c.get())).data->root;
    ShareableContent content;
    for (const CaptureDisplay& display : x11::monitors(c.get(), root))
        content.displays.append(display);
    content.windows = x11::clientWindows(c.get(), root, includeDesktopWindows, onScreenWindowsOnly);
    // Without Composite the own windows cannot be painted over, so the own
    // process is not offered as an application that a filter could exclude.
    const int64_t own = getpid();
    if (hasComposite(c.get()))
        content.applications.append(CaptureApplication{own});
    for (const CaptureWindow& window : content.windows) {
        if (window.pid == 0 || window.pid == own)
            continue;
        const bool known = std::any_of(content.applications.begin(), content.applications.end(),
                                       [&](const CaptureApplication& a) { return a.pid == window.pid; });
        if (!known)
            content.applications.append(CaptureApplication{window.pid});
    }
    return content;
}

QList<uint32_t> X11CaptureService::windowsFrontToBack()
{
    try {
        x11::Connection c = connectOrThrow();
        return x11::clientsFrontToBack(c.get(), xcb_setup_roots_iterator(xcb_get_setup(c.get())).data->root);
    } catch (const Error&) {
        return {};
    }
}

QImage X11CaptureService::stillImage(const CaptureFilter& filter, QSize size)
{
    struct Still : CaptureStreamEvents {
        void recordingStarted(uint64_t) override {}
        void recordingFinished() override {}
        void recordingFailed(const Error&) override {}
        void streamStopped(const Error&) override {}
        void microphoneSamples(const float*, size_t, int) override {}
    };
    std::shared_ptr<CapturedFrame> picture;
    try {
        std::mutex mutex;
        ScreenGrabber grabber(ScreenGrabber::Options{filter, std::nullopt, 30, false, false},
                              [&](std::shared_ptr<CapturedFrame> frame) {
                                  std::lock_guard lock(mutex);
                                  picture = std::move(frame);
                              },
                              [](const Error&) {});
        grabber.stop();
    } catch (const Error&) {
        return {};
    }
    if (!picture)
        return {};
    const QImage image(picture->pixels.data(), picture->width, picture->height, picture->stride, QImage::Format_RGB32);
    const QImage scaled = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // At the picture's own size scaled() shares the frame's pixels, which go with the frame.
    return scaled.size() == image.size() ? image.copy() : scaled;
}

QList<AudioDevice> X11CaptureService::microphones()
{
    // The sources of the sound server that are not the monitor of an output.
    QList<AudioDevice> devices;
    pa_mainloop* loop = pa_mainloop_new();
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "BRISKTALLOW Vido");
    struct Query {
        pa_mainloop* loop;
        QList<AudioDevice>* devices;
        bool done = false;
    } query{loop, &devices};
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) >= 0) {
        pa_operation* operation = nullptr;
        while (!query.done) {
            if (pa_mainloop_iterate(loop, 1, nullptr) < 0)
                break;
            const pa_context_state_t state = pa_context_get_state(context);
            if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED)
                break;
            if (state == PA_CONTEXT_READY && !operation)
                operation = pa_context_get_source_info_list(
                    context,
                    [](pa_context*, const pa_source_info* info, int eol, void* data) {
                        auto* q = static_cast<Query*>(data);
                        if (eol) {
                            q->done = true;
                            return;
                        }
                        if (info->monitor_of_sink == PA_INVALID_INDEX)
                            q->devices->append(AudioDevice{QString::fromUtf8(info->name), QString::fromUtf8(info->description)});
                    },
                    &query);
        }
        if (operation)
            pa_operation_unref(operation);
        pa_context_disconnect(context);
    }
    pa_context_unref(context);
    pa_mainloop_free(loop);
    return devices;
}

bool X11CaptureService::canEncode(CaptureCodec codec, QSize size)
{
    return SegmentWriter::canEncode(codec, size);
}

std::unique_ptr<CaptureStream> X11CaptureService::startStream(const CaptureFilter& filter, const StreamConfiguration& configuration,
                                                              const QString& file, CaptureStreamEvents& events)
{
    return std::make_unique<X11CaptureStream>(filter, configuration, file, events);
}

} // namespace vido
