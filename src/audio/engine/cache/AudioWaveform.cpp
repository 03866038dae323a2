#include "audio/engine/cache/AudioWaveform.h"

#include "audio/engine/cache/AudioRenderEntry.h"
#include "base/Background.h"
#include "audio/engine/dsp/AudioBuffer.h"
#include "audio/engine/dsp/AudioFile.h"
#include "base/Cancelled.h"
#include "platform/fs/FileWriting.h"

#include <QFile>
#include <cmath>
#include <smmintrin.h>

namespace vido {

namespace {

constexpr int readFrames = 32768;
constexpr int64_t maxSamples = 65536;
constexpr int lanes = 8;

QString sidecarOf(const QString& file)
{
    return AudioCacheResidency::sidecars(file).last();
}

std::optional<std::vector<AudioWaveform::Level>> readSidecar(const QString& path, int64_t frames)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return readWaveformSidecar(file, frames);
}

std::vector<AudioWaveform::Level> computeLevel(AudioFileReader& file, const std::stop_token& stop)
{
    const int channels = file.channels();
    std::vector<AudioWaveform::Level> level;
    level.reserve(size_t(file.length() / AudioWaveform::baseBlockFrames + 1));
    AudioBuffer buffer(std::max(channels, 1), readFrames);
    file.seek(0);
    while (file.position() < file.length()) {
        throwIfStopped(stop);
        const int read = file.read(buffer.channels(), readFrames);
        if (read <= 0)
            break;
        for (int k = 0; k < read; k += AudioWaveform::baseBlockFrames) {
            const int n = std::min(AudioWaveform::baseBlockFrames, read - k);
            float peak = 0;
            float sum = 0;
            for (int c = 0; c < channels; ++c) {
                const float* x = buffer.channel(c) + k;
                // Eight running lanes, so the compiler can use vector registers.
                float lanePeak[lanes] = {};
                float laneSum[lanes] = {};
                int i = 0;
                for (; i + lanes <= n; i += lanes) {
                    for (int l = 0; l < lanes; ++l) {
                        lanePeak[l] = std::max(lanePeak[l], std::abs(x[i + l]));
                        laneSum[l] += x[i + l] * x[i + l];
                    }
                }
                for (; i < n; ++i) {
                    lanePeak[0] = std::max(lanePeak[0], std::abs(x[i]));
                    laneSum[0] += x[i] * x[i];
                }
                for (int l = 0; l < lanes; ++l) {
                    peak = std::max(peak, lanePeak[l]);
                    sum += laneSum[l];
                }
            }
            level.push_back({peak, std::sqrt(sum / float(n * std::max(channels, 1)))});
        }
    }
    return level;
}

// The level above: each pair of entries as one, loudest peak and mean
// power; an odd last entry stays as it is.
std::vector<AudioWaveform::Level> halved(const std::vector<AudioWaveform::Level>& below)
{
    std::vector<AudioWaveform::Level> next((below.size() + 1) / 2);
    const size_t pairs = below.size() / 2;
    const __m128 half = _mm_set1_ps(0.5f);
    size_t i = 0;
    // Two pairs a step, with the operations of a single pair below, so an
    // entry does not depend on where a step falls.
    for (; i + 2 <= pairs; i += 2) {
        const __m128 ab = _mm_loadu_ps(&below[2 * i].peak);
        const __m128 cd = _mm_loadu_ps(&below[2 * i + 2].peak);
        const __m128 first = _mm_shuffle_ps(ab, cd, _MM_SHUFFLE(1, 0, 1, 0));
        const __m128 second = _mm_shuffle_ps(ab, cd, _MM_SHUFFLE(3, 2, 3, 2));
        const __m128 power = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(first, first), _mm_mul_ps(second, second)), half);
        _mm_storeu_ps(&next[i].peak, _mm_blend_ps(_mm_max_ps(first, second), _mm_sqrt_ps(power), 0b1010));
    }
    for (; i < pairs; ++i) {
        const AudioWaveform::Level& a = below[2 * i];
        const AudioWaveform::Level& b = below[2 * i + 1];
        next[i] = {std::max(a.peak, b.peak), std::sqrt((a.rms * a.rms + b.rms * b.rms) * 0.5f)};
    }
    if (below.size() % 2 == 1)
        next.back() = below.back();
    return next;
}

} // namespace

std::optional<float> AudioWaveform::Samples::value(int64_t frame) const
{
    const int64_t index = frame - first;
    if (index < 0 || index >= int64_t(values.size()))
        return std::nullopt;
    return values[size_t(index)];
}

AudioWaveform AudioWaveform::load(const AudioRenderCache::Source& source, const AudioTrackEdits& edits, const QString& movie,
                                  std::stop_token stop)
{
    return build(AudioRenderCache::render(source, edits, movie, [](double) {}, stop), stop);
}

AudioWaveform AudioWaveform::build(AudioCacheResidency::LeasePtr lease, std::stop_token stop)
{
    const auto file = AudioFile::open(lease->url);
    AudioWaveform waveform;
    waveform.rate_ = file->sampleRate();
    waveform.frameCount_ = file->length();
    const QString sidecar = sidecarOf(lease->url);
    std::optional<std::vector<Level>> base = readSidecar(sidecar, waveform.frameCount_);
    if (!base) {
        base = computeLevel(*file, stop);
        const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(base->data()),
                                                         qsizetype(base->size() * sizeof(Level)));
        try {
            ProjectMetadata::writeFileAtomically(sidecar, bytes);
        } catch (const std::exception&) {
            // The waveform stands without its sidecar.
        }
    }
    std::vector<std::vector<Level>> levels;
    levels.push_back(std::move(*base));
    while (levels.back().size() >= 2)
        levels.push_back(halved(levels.back()));
    waveform.levels_ = std::make_shared<const std::vector<std::vector<Level>>>(std::move(levels));
    waveform.lease_ = std::move(lease);
    return waveform;
}

AudioWaveform::Level AudioWaveform::level(double seconds, double span) const
{
    if (!(seconds >= 0) || !std::isfinite(seconds) || !std::isfinite(span))
        return {};
    const double frame = std::floor(seconds * rate_);
    if (!(frame < double(frameCount_)))
        return {};
    const double blocks = std::max(span * rate_ / baseBlockFrames, 1.0);
    const size_t depth = std::min(levels_->size() - 1, size_t(std::floor(std::log2(blocks))));
    const double index = std::floor(frame / (double(baseBlockFrames) * std::exp2(double(depth))));
    const auto& entries = (*levels_)[depth];
    return index < double(entries.size()) ? entries[size_t(index)] : Level();
}

AudioWaveform::Samples AudioWaveform::samples(double start, double duration) const
{
    Samples result;
    const double firstFrame = std::isfinite(start) ? std::floor(start * rate_) : 0;
    result.first = int64_t(std::clamp(firstFrame, 0.0, 9e15));
    const double wanted = std::isfinite(duration) ? std::floor(duration * rate_) : 1;
    const auto count = int(std::clamp(wanted, 1.0, double(maxSamples)));
    const auto file = AudioFile::open(url());
    if (result.first >= file->length())
        return result;
    AudioBuffer buffer(std::max(file->channels(), 1), count);
    file->seek(result.first);
    const int read = file->read(buffer.channels(), count);
    for (int i = 0; i < read; ++i) {
        float value = file->channels() > 0 ? buffer.channel(0)[i] : 0;
        for (int c = 1; c < file->channels(); ++c) {
            if (std::abs(buffer.channel(c)[i]) > std::abs(value))
                value = buffer.channel(c)[i];
        }
        result.values.push_back(value);
    }
    return result;
}

QCoro::Task<AudioLoudness::History> AudioWaveform::measureHistoryInBackground(AudioWaveform waveform, std::stop_token stop)
{
    // Named, never a temporary inside co_await: GCC 12 destroys such temporaries twice.
    auto work = [waveform, stop] { return AudioLoudness::History::measure(waveform.url(), std::nullopt, stop); };
    auto task = inBackground(work, BackgroundPriority::utility);
    co_return co_await std::move(task);
}

} // namespace vido
