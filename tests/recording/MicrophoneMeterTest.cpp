#include "recording/MicrophoneMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <mutex>

using namespace vido;

namespace {

template <class T> QByteArray samples(std::initializer_list<T> values, size_t repeat = 1)
{
    QByteArray data;
    for (size_t i = 0; i < repeat; ++i)
        for (T value : values)
            data.append(reinterpret_cast<const char*>(&value), sizeof value);
    return data;
}

constexpr AudioSampleFormat float32{true, 32};
constexpr AudioSampleFormat int16{false, 16};

} // namespace

TEST(MicrophoneMeter, Levels)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const double half = (10 * std::log10(0.25) + 55) / 55;
    struct Case {
        const char* name;
        std::vector<QByteArray> buffers;
        AudioSampleFormat format;
        double expected;
    };
    const Case cases[] = {
        {"full scale", {samples<float>({1.f}, 64)}, float32, 1},
        {"half scale", {samples<float>({0.5f}, 64)}, float32, half},
        {"−55 dBFS", {samples<float>({float(std::pow(10.0, -55.0 / 20))}, 64)}, float32, 0},
        {"silence", {samples<float>({0.f}, 64)}, float32, 0},
        {"non-finite samples are left out", {samples<float>({0.5f, inf, nan, 0.5f})}, float32, half},
        {"buffers count together", {samples<float>({0.5f}), samples<float>({-0.5f}, 3)}, float32, half},
        {"16-bit integers", {samples<int16_t>({16384, -16384})}, int16, half},
        {"64-bit floats are not read", {samples<double>({1.0}, 8)}, AudioSampleFormat{true, 64}, 0},
        {"24-bit integers are not read", {QByteArray(30, char(0x7f))}, AudioSampleFormat{false, 24}, 0},
        {"a buffer too small", {QByteArray(3, char(0x7f))}, float32, 0},
        {"no buffers", {}, float32, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(MicrophoneMeter::level(c.buffers, c.format), c.expected, 1e-6) << c.name;
}

TEST(MicrophoneMeter, ReportsMicrophoneBuffersAtMostEvery70ms)
{
    double now = 100.0;
    std::mutex mutex;
    std::vector<double> levels;
    MicrophoneMeter meter(
        [&](double level) {
            EXPECT_TRUE(meter.queue().isCurrentThread());
            std::lock_guard lock(mutex);
            levels.push_back(level);
        },
        [&] { return now; });
    const AudioSampleBuffer loud{float32, {samples<float>({1.f}, 16)}};
    auto deliver = [&](double at, CaptureOutputType type, AudioSampleBuffer buffer) {
        meter.queue().waitUntilIdle();
        now = at;
        meter.receive(type, buffer);
        meter.queue().waitUntilIdle();
    };
    deliver(100.00, CaptureOutputType::microphone, loud); // first buffer of a segment: reported
    deliver(100.05, CaptureOutputType::microphone, loud); // too soon
    deliver(100.08, CaptureOutputType::microphone, loud); // 0.08 s after the first
    deliver(100.15, CaptureOutputType::microphone, loud); // exactly 0.07 s: not more
    deliver(100.30, CaptureOutputType::audio, loud); // system audio is not metered
    deliver(100.30, CaptureOutputType::screen, loud);
    deliver(100.30, CaptureOutputType::microphone, AudioSampleBuffer{std::nullopt, loud.buffers}); // no format
    deliver(100.40, CaptureOutputType::microphone, AudioSampleBuffer{float32, {samples<float>({0.f}, 16)}});
    std::lock_guard lock(mutex);
    EXPECT_EQ(levels, (std::vector<double>{1, 1, 0}));
}
