#include <cmath>
#include <gtest/gtest.h>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <vector>

namespace {

// Frequency from the count of upward zero crossings: enough for a clean sine.
double dominantFrequency(const std::vector<float>& samples, double rate)
{
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0)
            ++crossings;
    return crossings / (samples.size() / rate);
}

std::vector<float> record(const char* device, int frames)
{
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, 48000, 1};
    int error = 0;
    pa_simple* stream = pa_simple_new(nullptr, "vido-test", PA_STREAM_RECORD, device, "harness", &spec, nullptr,
                                      nullptr, &error);
    if (!stream) {
        ADD_FAILURE() << "sound server: " << pa_strerror(error);
        return {};
    }
    std::vector<float> samples(frames);
    EXPECT_EQ(pa_simple_read(stream, samples.data(), samples.size() * sizeof(float), &error), 0);
    pa_simple_free(stream);
    samples.erase(samples.begin(), samples.begin() + frames / 4); // settle
    return samples;
}

} // namespace

TEST(HarnessAudio, MicrophoneAndSystemAudioCarryTheirKnownTones)
{
    EXPECT_NEAR(dominantFrequency(record(nullptr, 48000 * 3 / 10), 48000), 1000, 20);
    EXPECT_NEAR(dominantFrequency(record("vido_null.monitor", 48000 * 3 / 10), 48000), 440, 20);
}
