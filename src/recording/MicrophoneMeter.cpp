#include "recording/MicrophoneMeter.h"

#include "base/TimeTolerance.h"

#include <chrono>
#include <cmath>
#include <cstring>

namespace vido {

MicrophoneMeter::MicrophoneMeter(std::function<void(double)> update, Clock clock)
    : update_(std::move(update)), clock_(std::move(clock))
{
    if (!clock_)
        clock_ = [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
}

void MicrophoneMeter::receive(CaptureOutputType type, AudioSampleBuffer buffer)
{
    if (type != CaptureOutputType::microphone)
        return;
    queue_.post([this, buffer = std::move(buffer)] { measure(buffer); });
}

void MicrophoneMeter::measure(const AudioSampleBuffer& buffer)
{
    if (!buffer.format)
        return;
    const double now = clock_();
    if (within(now - lastUpdate_, 0.07)) // a buffer exactly 0.07 s later is still too soon
        return;
    lastUpdate_ = now;
    update_(level(buffer.buffers, *buffer.format));
}

double MicrophoneMeter::level(const std::vector<QByteArray>& buffers, AudioSampleFormat format)
{
    double sum = 0;
    int64_t count = 0;
    for (const QByteArray& data : buffers) {
        if (format.isFloat && format.bitsPerChannel == 32 && data.size() >= 4) {
            for (qsizetype at = 0; at + 4 <= data.size(); at += 4) {
                float sample;
                std::memcpy(&sample, data.constData() + at, 4);
                if (std::isfinite(sample)) {
                    sum += double(sample) * double(sample);
                    ++count;
                }
            }
        } else if (!format.isFloat && format.bitsPerChannel == 16 && data.size() >= 2) {
            for (qsizetype at = 0; at + 2 <= data.size(); at += 2) {
                int16_t sample;
                std::memcpy(&sample, data.constData() + at, 2);
                const double scaled = sample / 32768.0;
                sum += scaled * scaled;
            }
            count += data.size() / 2;
        }
    }
    if (count == 0 || !(sum > 0) || !std::isfinite(sum))
        return 0;
    const double decibels = 10 * std::log10(sum / double(count));
    const double level = std::min(1.0, (decibels + 55) / 55);
    return std::isnan(level) || level < 0 ? 0 : level;
}

} // namespace vido
