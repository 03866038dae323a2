#include "platform/capture/CameraSource.h"

#include "base/Error.h"
#include "platform/capture/CameraMode.h"
#include "platform/capture/MonotonicClock.h"
#include "platform/capture/SegmentWriter.h"
#include "platform/media/FFmpegPointers.h"
#include "platform/media/MediaError.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
}

#include <QSize>

#include <chrono>
#include <cmath>
#include <optional>

namespace vido {

namespace {

constexpr int movieTimeScale = 90000; // a frame grid would shift the stamps
constexpr uint64_t stampTrust = 10'000'000'000ull; // ns

Error openError(int code)
{
    return Error(QStringLiteral("Die Kamera konnte nicht geöffnet werden: %1").arg(media::errorReason(code)));
}

std::shared_ptr<const AVFrame> shared(const AVFrame& frame)
{
    return std::shared_ptr<const AVFrame>(av_frame_clone(&frame), [](const AVFrame* f) {
        AVFrame* owned = const_cast<AVFrame*>(f);
        av_frame_free(&owned);
    });
}

} // namespace

CameraInput CameraInput::ofNode(const QString& node)
{
    CameraInput input{QStringLiteral("video4linux2"), node, {}};
    if (const std::optional<CameraMode> mode = chooseCameraMode(cameraFormats(node))) {
        input.options = {{QStringLiteral("input_format"), mode->inputFormat},
                         {QStringLiteral("video_size"),
                          QStringLiteral("%1x%2").arg(mode->size.width()).arg(mode->size.height())},
                         {QStringLiteral("framerate"), QString::number(mode->framesPerSecond)}};
    }
    return input;
}

struct CameraSource::Input {
    AVFormatContext* context = nullptr;
    media::CodecPtr decoder;
    int stream = -1;
    int framesPerSecond = 30;
    QSize size;
    std::optional<bool> ownStamps; // decided at the first picture

    ~Input() { avformat_close_input(&context); }
    uint64_t stamp(const AVFrame& frame);
};

uint64_t CameraSource::Input::stamp(const AVFrame& frame)
{
    const uint64_t now = monotonicNanoseconds();
    const int64_t pts = frame.best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE)
        return now;
    const int64_t own = av_rescale_q(pts, context->streams[stream]->time_base, AVRational{1, 1'000'000'000});
    if (!ownStamps) {
        const uint64_t distance = own > int64_t(now) ? uint64_t(own) - now : now - uint64_t(std::max<int64_t>(own, 0));
        ownStamps = own >= 0 && distance <= stampTrust;
    }
    return *ownStamps ? uint64_t(std::max<int64_t>(own, 0)) : now;
}

CameraSource::CameraSource(const CameraInput& cameraInput)
    : input_(std::make_unique<Input>())
{
    static std::once_flag registered;
    std::call_once(registered, [] { avdevice_register_all(); });
    Input& in = *input_;
    in.context = avformat_alloc_context();
    if (!in.context)
        throw openError(AVERROR(ENOMEM));
    in.context->interrupt_callback = {[](void* self) { return static_cast<CameraSource*>(self)->running_ ? 0 : 1; }, this};
    const AVInputFormat* format = av_find_input_format(cameraInput.format.toUtf8().constData());
    if (!format)
        throw openError(AVERROR_DEMUXER_NOT_FOUND);
    AVDictionary* options = nullptr;
    for (const auto& [key, value] : cameraInput.options)
        av_dict_set(&options, key.toUtf8().constData(), value.toUtf8().constData(), 0);
    int result = avformat_open_input(&in.context, cameraInput.url.toUtf8().constData(), format, &options);
    av_dict_free(&options);
    if (result < 0) // the context is freed on failure
        throw openError(result);
    if ((result = avformat_find_stream_info(in.context, nullptr)) < 0)
        throw openError(result);
    const AVCodec* codec = nullptr;
    in.stream = av_find_best_stream(in.context, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (in.stream < 0 || !codec)
        throw openError(in.stream < 0 ? in.stream : AVERROR_DECODER_NOT_FOUND);
    const AVStream* stream = in.context->streams[in.stream];
    in.decoder.reset(avcodec_alloc_context3(codec));
    if (!in.decoder)
        throw openError(AVERROR(ENOMEM));
    if ((result = avcodec_parameters_to_context(in.decoder.get(), stream->codecpar)) < 0
        || (result = avcodec_open2(in.decoder.get(), codec, nullptr)) < 0)
        throw openError(result);
    if (stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0)
        in.framesPerSecond = std::max(1, int(std::lround(av_q2d(stream->avg_frame_rate))));
    in.size = QSize(std::max(2, stream->codecpar->width & ~1), std::max(2, stream->codecpar->height & ~1));
    thread_ = std::thread([this] { run(); });
}

CameraSource::~CameraSource()
{
    stopRunning();
    if (thread_.joinable())
        thread_.join();
}

void CameraSource::startRecording(const QString& file, CameraRecordingEvents& events)
{
    std::lock_guard lock(mutex_);
    if (!file_.isEmpty())
        return; // one movie per session
    file_ = file;
    events_ = &events;
}

void CameraSource::stopRecording()
{
    std::lock_guard lock(mutex_);
    stopAsked_ = true;
}

void CameraSource::stopRunning()
{
    running_ = false;
}

void CameraSource::setFrameHandler(std::function<void(const AVFrame&, uint64_t)> handler)
{
    std::lock_guard lock(mutex_);
    frameHandler_ = std::move(handler);
}

void CameraSource::run()
{
    Input& in = *input_;
    media::PacketPtr packet(av_packet_alloc());
    media::FramePtr frame(av_frame_alloc());
    while (running_ && packet && frame) {
        const int read = av_read_frame(in.context, packet.get());
        if (read == AVERROR(EAGAIN)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        if (read < 0)
            break; // stopped, or the camera is gone
        if (packet->stream_index == in.stream && avcodec_send_packet(in.decoder.get(), packet.get()) >= 0) {
            while (avcodec_receive_frame(in.decoder.get(), frame.get()) >= 0) {
                deliver(*frame, in.stamp(*frame));
                av_frame_unref(frame.get());
            }
        }
        av_packet_unref(packet.get());
        bool stop = false;
        {
            std::lock_guard lock(mutex_);
            stop = stopAsked_ && !file_.isEmpty();
        }
        if (stop)
            closeWriter();
    }
    closeWriter();
}

void CameraSource::deliver(const AVFrame& frame, uint64_t stamp)
{
    std::function<void(const AVFrame&, uint64_t)> handler;
    bool record = false;
    {
        std::lock_guard lock(mutex_);
        handler = frameHandler_;
        record = !file_.isEmpty() && !stopAsked_ && events_;
    }
    if (record && !writer_)
        openWriter();
    if (writer_)
        writer_->pushPicture(shared(frame), stamp);
    if (handler)
        handler(frame, stamp);
}

void CameraSource::openWriter()
{
    CameraRecordingEvents* events = nullptr;
    SegmentWriter::Options options;
    {
        std::lock_guard lock(mutex_);
        events = events_;
        options.file = file_;
    }
    options.size = input_->size;
    options.framesPerSecond = input_->framesPerSecond;
    options.container = "mov";
    options.timeScale = movieTimeScale;
    SegmentWriter::Listener listener;
    listener.started = [this, events](uint64_t stamp) {
        recording_ = true;
        events->recordingStarted(stamp);
    };
    try {
        writer_ = std::make_unique<SegmentWriter>(options, std::move(listener));
    } catch (const Error&) {
        // Reported as a recording that failed, when it is closed.
        std::lock_guard lock(mutex_);
        stopAsked_ = true;
    }
}

void CameraSource::closeWriter()
{
    CameraRecordingEvents* events = nullptr;
    {
        std::lock_guard lock(mutex_);
        events = std::exchange(events_, nullptr);
        stopAsked_ = true;
    }
    if (!events)
        return;
    const bool started = writer_ != nullptr && writer_->videoEnd().has_value();
    const bool finished = writer_ && writer_->finish();
    writer_.reset();
    recording_ = false;
    events->recordingFinished(started && finished);
}

} // namespace vido
