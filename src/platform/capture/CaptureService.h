#pragma once

#include "base/Error.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace vido {

// A RandR monitor; its frame is in root-window pixels, which are also the
// points of every capture filter here (the point-to-pixel scale is 1).
struct CaptureDisplay {
    QString id; // the monitor's name, e.g. "screen" on Xvfb
    QRect frame;
    friend bool operator==(const CaptureDisplay&, const CaptureDisplay&) = default;
};

// A top-level window. `frame` is the window manager's frame (the child of the
// root window that holds the client), in root pixels.
struct CaptureWindow {
    uint32_t id = 0; // the client window
    QString title{};
    QString application{}; // the class of WM_CLASS; empty when the client does not say
    int64_t pid = 0; // 0 when the client does not say
    QRect frame{};
    bool onScreen = true;
    // 0 for normal, dialog, utility and untyped windows; 1 for docks, menus,
    // notifications and the other types that float above them.
    int layer = 0;
    friend bool operator==(const CaptureWindow&, const CaptureWindow&) = default;
};

struct CaptureApplication {
    int64_t pid = 0;
    friend bool operator==(const CaptureApplication&, const CaptureApplication&) = default;
};

struct ShareableContent {
    QList<CaptureDisplay> displays;
    QList<CaptureWindow> windows; // bottom to top
    QList<CaptureApplication> applications; // the own process is always one
};

// What a stream captures: one display, optionally without the windows of one
// application (except the listed ones), or one window.
struct CaptureFilter {
    enum class Style { display, window };
    Style style = Style::display;
    CaptureDisplay display;
    std::optional<int64_t> excludedPid;
    QList<uint32_t> exceptedWindows;
    CaptureWindow window;

    static CaptureFilter ofDisplay(const CaptureDisplay& display);
    static CaptureFilter ofWindow(const CaptureWindow& window);
    static CaptureFilter excludingApplication(const CaptureDisplay& display, int64_t pid, QList<uint32_t> exceptedWindows);

    QSize contentSize() const;
    double pointPixelScale() const { return 1.0; }
    friend bool operator==(const CaptureFilter&, const CaptureFilter&) = default;
};

enum class CaptureCodec { h264, hevc };

struct StreamConfiguration {
    QSize size; // even pixel size of the written movie
    std::optional<QRect> sourceRect; // a region of the display, in its points
    int framesPerSecond = 30;
    bool showsCursor = false;
    bool showMouseClicks = false;
    bool capturesAudio = false; // system audio
    bool capturesMicrophone = false;
    QString microphoneID; // empty: the default source
    CaptureCodec codec = CaptureCodec::h264;
};

// A microphone or a camera as the recorder window offers it.
struct CaptureDevice {
    QString id;
    QString name;
    friend bool operator==(const CaptureDevice&, const CaptureDevice&) = default;
};
using AudioDevice = CaptureDevice;

// Reports of a running stream. They arrive on the stream's own threads, so an
// implementation only notes what it needs and hands the rest on.
class CaptureStreamEvents {
public:
    virtual ~CaptureStreamEvents() = default;
    // The first frame is encoded and the file's header is on disk;
    // `monotonicNanoseconds` is that frame's CLOCK_MONOTONIC stamp.
    virtual void recordingStarted(uint64_t monotonicNanoseconds) = 0;
    // The trailer is written; reported once per stream.
    virtual void recordingFinished() = 0;
    // Encoding, muxing or writing failed; the stream has stopped.
    virtual void recordingFailed(const Error& error) = 0;
    // The source went away (window closed, display gone, sound server lost);
    // the file is still finished afterwards.
    virtual void streamStopped(const Error& error) = 0;
    // Interleaved float microphone samples, 48 kHz.
    virtual void microphoneSamples(const float* samples, size_t frames, int channels) = 0;
};

class CaptureStream {
public:
    virtual ~CaptureStream() = default; // stops and waits for the writer
    // Asks the stream to end: one last frame, then the trailer, then
    // `recordingFinished`. Returns at once.
    virtual void stop() = 0;
    // Frame times without a frame: the grabber did not get to them, or the
    // encoder fell behind and the frame was dropped.
    virtual uint64_t droppedFrames() const = 0;
};

class CaptureService {
public:
    virtual ~CaptureService() = default;
    // Throws Error when the display server cannot be asked.
    virtual ShareableContent shareableContent(bool includeDesktopWindows, bool onScreenWindowsOnly) = 0;
    // The client windows on screen, front to back; empty when the display
    // server cannot say.
    virtual QList<uint32_t> windowsFrontToBack() = 0;
    // One picture of the filter's content scaled to fit `size`; null on failure.
    virtual QImage stillImage(const CaptureFilter& filter, QSize size) = 0;
    virtual QList<AudioDevice> microphones() = 0;
    // Video-capture devices, in the order of their device nodes.
    virtual QList<CaptureDevice> cameras() = 0;
    // Whether a movie of `size` can be written with `codec`.
    virtual bool canEncode(CaptureCodec codec, QSize size) = 0;
    // Starts capturing into `file` (a fragmented MP4). Throws Error when the
    // stream cannot start; afterwards every outcome arrives through `events`,
    // which must outlive the stream.
    virtual std::unique_ptr<CaptureStream> startStream(const CaptureFilter& filter, const StreamConfiguration& configuration,
                                                       const QString& file, CaptureStreamEvents& events) = 0;
};

} // namespace vido
