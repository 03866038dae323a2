#include "platform/capture/PulseAudioSource.h"

#include "base/Error.h"
#include "platform/capture/MonotonicClock.h"

#include <QCoreApplication>
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cstring>

namespace vido {

namespace {

Error soundServerLost()
{
    return Error(QCoreApplication::translate("PulseAudioSource", "Der Tondienst ist nicht mehr erreichbar."));
}
} // namespace

PulseAudioSource::PulseAudioSource(const QString& device, Samples samples, std::function<void()> lost, Format format)
    : samples_(std::move(samples)), format_(format), lost_(std::move(lost))
{
    loop_ = pa_threaded_mainloop_new();
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "BRISKTALLOW Vido");
    pa_context_set_state_callback(context_, &PulseAudioSource::contextChanged, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 || pa_threaded_mainloop_start(loop_) < 0) {
        stop();
        throw soundServerLost();
    }
    pa_threaded_mainloop_lock(loop_);
    // Wait for the stream to record or for the attempt to fail.
    while (!ready_ && !stopped_) {
        const pa_context_state_t state = pa_context_get_state(context_);
        if (!PA_CONTEXT_IS_GOOD(state))
            break;
        if (state == PA_CONTEXT_READY && !stream_) {
            const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, uint32_t(format_.rate), uint8_t(format_.channels)};
            stream_ = pa_stream_new(context_, "Aufnahme", &spec, nullptr);
            pa_stream_set_state_callback(stream_, &PulseAudioSource::streamChanged, this);
            pa_stream_set_read_callback(stream_, &PulseAudioSource::readable, this);
            pa_buffer_attr attributes;
            std::memset(&attributes, 0xff, sizeof attributes);
            attributes.fragsize = uint32_t(format_.fragmentFrames * format_.channels * sizeof(float));
            const QByteArray name = device.toUtf8();
            const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING
                                                 | PA_STREAM_AUTO_TIMING_UPDATE);
            if (pa_stream_connect_record(stream_, device.isEmpty() ? nullptr : name.constData(), &attributes, flags) < 0)
                break;
        }
        if (stream_) {
            const pa_stream_state_t state = pa_stream_get_state(stream_);
            if (state == PA_STREAM_READY)
                ready_ = true;
            else if (!PA_STREAM_IS_GOOD(state))
                break;
        }
        if (!ready_)
            pa_threaded_mainloop_wait(loop_);
    }
    const bool ok = ready_;
    pa_threaded_mainloop_unlock(loop_);
    if (!ok) {
        stop();
        throw soundServerLost();
    }
}

PulseAudioSource::~PulseAudioSource()
{
    stop();
}

void PulseAudioSource::stop()
{
    if (!loop_)
        return;
    pa_threaded_mainloop_lock(loop_);
    stopped_ = true;
    if (stream_) {
        pa_stream_set_read_callback(stream_, nullptr, nullptr);
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_threaded_mainloop_unlock(loop_);
    pa_threaded_mainloop_stop(loop_);
    pa_context_unref(context_);
    pa_threaded_mainloop_free(loop_);
    loop_ = nullptr;
    context_ = nullptr;
}

void PulseAudioSource::fail()
{
    if (stopped_)
        return;
    if (ready_ && lost_) {
        stopped_ = true;
        lost_();
    }
    pa_threaded_mainloop_signal(loop_, 0);
}

void PulseAudioSource::contextChanged(pa_context* context, void* self)
{
    auto* source = static_cast<PulseAudioSource*>(self);
    if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context)))
        source->fail();
    else
        pa_threaded_mainloop_signal(source->loop_, 0);
}

void PulseAudioSource::streamChanged(pa_stream* stream, void* self)
{
    auto* source = static_cast<PulseAudioSource*>(self);
    if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
        source->fail();
    else
        pa_threaded_mainloop_signal(source->loop_, 0);
}

void PulseAudioSource::readable(pa_stream* stream, size_t, void* self)
{
    auto* source = static_cast<PulseAudioSource*>(self);
    if (!source->timingAsked_) {
        source->timingAsked_ = true;
        if (pa_operation* update = pa_stream_update_timing_info(stream, &PulseAudioSource::timed, source))
            pa_operation_unref(update);
        else
            source->timed_ = true; // no fresh timing to wait for
    }
    // The answer comes within a round trip; sound waits in the stream meanwhile.
    const size_t waiting = pa_stream_readable_size(stream);
    if (!source->timed_ && waiting != size_t(-1) && waiting < size_t(source->format_.rate / 10 * source->format_.channels * sizeof(float)))
        return;
    source->read(stream);
}

void PulseAudioSource::timed(pa_stream* stream, int, void* self)
{
    auto* source = static_cast<PulseAudioSource*>(self);
    source->timed_ = true;
    source->read(stream);
}

void PulseAudioSource::read(pa_stream* stream)
{
    const void* data = nullptr;
    size_t bytes = 0;
    while (!stopped_ && pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &data, &bytes) == 0 && bytes > 0) {
        // The latency says how long ago the oldest unread sample was taken;
        // a monitor reads ahead of its output, so there it is negative.
        pa_usec_t latency = 0;
        int negative = 0;
        if (pa_stream_get_latency(stream, &latency, &negative) < 0)
            latency = 0;
        const uint64_t now = monotonicNanoseconds();
        const int64_t shift = negative ? int64_t(latency) * 1000 : -int64_t(latency) * 1000;
        const auto channels = size_t(format_.channels);
        std::vector<float> samples(bytes / sizeof(float) / channels * channels, 0.f);
        if (data) // a hole reads as silence
            std::memcpy(samples.data(), data, samples.size() * sizeof(float));
        pa_stream_drop(stream);
        if (samples.empty())
            continue;
        samples_(std::move(samples), uint64_t(std::max<int64_t>(0, int64_t(now) + shift)));
    }
}

} // namespace vido
