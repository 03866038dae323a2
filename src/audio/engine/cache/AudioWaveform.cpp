#include "audio/engine/cache/AudioWaveform.h"

#include "audio/engine/cache/AudioRenderEntry.h"
#include "base/Background.h"
#include "audio/engine/dsp/AudioBuffer.h"
#include "audio/engine/dsp/AudioFile.h"
#include "base/Cancelled.h"
#include "platform/fs/FileWriting.h"

#include <QFile>
#include <QtEndian>
#include <cmath>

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
    // The size is checked before reading, so a damaged sidecar is never read whole.
    const int64_t blocks = (frames + AudioWaveform::baseBlockFrames - 1) / AudioWaveform::baseBlockFrames;
    if (file.size() != blocks * 8)
        return std::nullopt;
    return waveformSidecarLevels(file.readAll(), frames);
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
        QByteArray bytes(qsizetype(base->size() * 8), Qt::Uninitialized);
        for (size_t i = 0; i < base->size(); ++i) {
            qToLittleEndian((*base)[i].peak, bytes.data() + i * 8);
            qToLittleEndian((*base)[i].rms, bytes.data() + i * 8 + 4);
        }
        try {
            ProjectMetadata::writeFileAtomically(sidecar, bytes);
        } catch (const std::exception&) {
            // The waveform stands without its sidecar.
        }
    }
    std::vector<std::vector<Level>> levels;
    levels.push_back(std::move(*base));
    while (levels.back().size() >= 2) {
        const std::vector<Level>& below = levels.back();
        std::vector<Level> next;
        next.reserve(below.size() / 2 + 1);
        for (size_t i = 0; i < below.size(); i += 2) {
            if (i + 1 == below.size()) {
                next.push_back(below[i]);
                break;
            }
            const Level& a = below[i];
            const Level& b = below[i + 1];
            next.push_back({std::max(a.peak, b.peak), std::sqrt((a.rms * a.rms + b.rms * b.rms) * 0.5f)});
        }
        levels.push_back(std::move(next));
    }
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
