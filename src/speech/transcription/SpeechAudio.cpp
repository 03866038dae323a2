#include "speech/transcription/SpeechAudio.h"

#include "base/Cancelled.h"
#include "platform/media/AudioDecoder.h"
#include "platform/media/Resampler.h"
#include "platform/speech/SpeechRecognizer.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr int sourceRate = media::AudioDecoder::sampleRate;
constexpr int64_t chunkFrames = sourceRate; // a second at a time

void append(std::vector<int16_t>& out, const std::vector<float>& samples, int count)
{
    for (int i = 0; i < count; ++i)
        out.push_back(int16_t(std::lround(std::clamp(samples[size_t(i)] * 32768.0f, -32768.0f, 32767.0f))));
}

} // namespace

std::vector<int16_t> readSpeechAudio(const QString& file, int track, double start, double limit, std::stop_token stop)
{
    std::unique_ptr<media::AudioDecoder> decoder = media::openAudioDecoder(file, track, stop);
    const int64_t from = std::llround(start * sourceRate);
    const int64_t to = std::llround(limit * sourceRate);
    media::Resampler resampler(1, sourceRate, speech::SpeechRecognizer::sampleRate);
    std::vector<int16_t> out;
    out.reserve(size_t(std::max<int64_t>(to - from, 0) / 3 + 64));
    std::vector<float> mono;
    std::vector<std::vector<float>> converted;
    for (int64_t at = from; at < to; at += chunkFrames) {
        throwIfStopped(stop);
        const int64_t count = std::min(chunkFrames, to - at);
        const std::vector<float> frames = decoder->read(at, count);
        mono.resize(size_t(count));
        for (size_t i = 0; i < size_t(count); ++i)
            mono[i] = 0.5f * (frames[2 * i] + frames[2 * i + 1]);
        const float* planes[] = {mono.data()};
        const int made = resampler.convert(planes, int(count), converted);
        append(out, converted[0], made);
    }
    const int rest = resampler.convert(nullptr, 0, converted);
    append(out, converted[0], rest);
    return out;
}

} // namespace vido
