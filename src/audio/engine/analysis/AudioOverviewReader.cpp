#include "audio/engine/analysis/AudioOverviewReader.h"

#include "base/Background.h"
#include "base/Cancelled.h"
#include "platform/media/NativeAudioDecoder.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr int maximumBins = 120000;
constexpr double shortestBin = 0.02;
constexpr float quietLevel = 0.00794f; // about −42 dBFS
constexpr float loudLevel = 0.0126f; // about −38 dBFS
constexpr double shortestPause = 0.8;
constexpr double pauseTrim = 0.15;
constexpr double activityGap = 0.3;
constexpr double shortestActivity = 0.06;

// Levels of one track's bins, kept where they beat an earlier track's.
void raiseLevels(QList<float>& levels, const AudioOverviewReader::Bins& bins)
{
    for (size_t b = 0; b < bins.counts.size(); ++b) {
        if (bins.counts[b] > 0)
            levels[qsizetype(b)] = std::max(levels[qsizetype(b)], float(std::sqrt(bins.sums[b] / double(bins.counts[b]))));
    }
}

} // namespace

AudioOverviewReader::Bins AudioOverviewReader::binsFor(double duration)
{
    Bins bins;
    if (!std::isfinite(duration) || duration < 0)
        return bins;
    bins.interval = std::max(duration / maximumBins, shortestBin);
    const auto count = static_cast<size_t>(std::ceil(duration / bins.interval));
    bins.peaks.assign(count, 0);
    bins.sums.assign(count, 0);
    bins.counts.assign(count, 0);
    return bins;
}

void AudioOverviewReader::accumulate(Bins& bins, const float* const* channels, int channelCount, int frames, double time,
                                     double rate)
{
    const auto binCount = static_cast<int64_t>(bins.peaks.size());
    int h = 0;
    while (h < frames) {
        const double bin = std::floor((time + h / rate) / bins.interval);
        const double next = std::ceil(rate * (bins.interval * (bin + 1) - time));
        const int e = static_cast<int>(std::min<double>(std::max<double>(next, h + 1), frames));
        if (bin >= 0 && bin < double(binCount)) {
            const auto b = static_cast<size_t>(bin);
            float peak = bins.peaks[b];
            double sum = 0;
            for (int c = 0; c < channelCount; ++c) {
                for (int i = h; i < e; ++i) {
                    const float x = channels[c][i];
                    const float v = std::isfinite(x) ? std::min(std::abs(x), 1.0f) : 0.0f;
                    peak = std::max(peak, v);
                    sum += double(v * v);
                }
            }
            bins.peaks[b] = peak;
            bins.sums[b] += sum;
            bins.counts[b] += int64_t(e - h) * channelCount;
            bins.found = true;
        }
        h = e;
    }
}

QList<AudioOverview::Pause> AudioOverviewReader::findPauses(const QList<float>& levels, double interval)
{
    QList<AudioOverview::Pause> pauses;
    bool heard = false;
    qsizetype quietFrom = -1;
    for (qsizetype i = 0; i < levels.size(); ++i) {
        if (levels[i] < quietLevel) {
            if (heard && quietFrom < 0)
                quietFrom = i;
            continue;
        }
        if (quietFrom >= 0 && double(i - quietFrom) * interval + 1e-9 >= shortestPause)
            pauses.append({double(quietFrom) * interval + pauseTrim, double(i) * interval - pauseTrim});
        heard = true;
        quietFrom = -1;
    }
    return pauses;
}

QList<SpeechSpan> AudioOverviewReader::findActivity(const QList<float>& levels, double interval)
{
    QList<SpeechSpan> spans;
    qsizetype first = -1;
    qsizetype last = -1;
    const auto close = [&] {
        if (first >= 0 && double(last - first + 1) * interval >= shortestActivity)
            spans.append({double(first) * interval, double(last + 1) * interval});
    };
    for (qsizetype i = 0; i < levels.size(); ++i) {
        if (!(levels[i] >= loudLevel))
            continue;
        if (first >= 0 && double(i - last) * interval < activityGap) {
            last = i;
            continue;
        }
        close();
        first = last = i;
    }
    close();
    return spans;
}

AudioOverview AudioOverviewReader::loadNow(const QString& movie, std::optional<int> track, double duration, std::stop_token stop)
{
    Bins bins = binsFor(duration);
    QList<float> levels(qsizetype(bins.peaks.size()), 0.0f);
    media::NativeAudioDecoder::Block block;
    for (int ordinal = track.value_or(0); !bins.peaks.empty(); ++ordinal) {
        throwIfStopped(stop);
        auto decoder = ordinal >= 0 ? media::openNativeAudioDecoder(movie, ordinal, stop) : nullptr;
        if (!decoder)
            break;
        std::fill(bins.sums.begin(), bins.sums.end(), 0.0);
        std::fill(bins.counts.begin(), bins.counts.end(), 0);
        std::vector<const float*> channels;
        while (decoder->next(block)) {
            throwIfStopped(stop);
            const double rate = decoder->sampleRate();
            if (!std::isfinite(block.time) || block.time >= duration || !(rate > 0))
                continue;
            channels.clear();
            for (const auto& c : block.channels)
                channels.push_back(c.data());
            accumulate(bins, channels.data(), int(channels.size()), block.frames, block.time, rate);
        }
        raiseLevels(levels, bins);
        if (track)
            break;
    }
    AudioOverview overview;
    if (!bins.found)
        return overview;
    overview.peaks = QList<float>(bins.peaks.begin(), bins.peaks.end());
    overview.pauses = findPauses(levels, bins.interval);
    overview.activity = findActivity(levels, bins.interval);
    overview.levels = levels;
    overview.interval = bins.interval;
    return overview;
}

QCoro::Task<AudioOverview> AudioOverviewReader::load(QString movie, std::optional<int> track, double duration, std::stop_token stop)
{
    // Named, never a temporary inside co_await: GCC 12 destroys such temporaries twice.
    auto work = [movie, track, duration, stop] { return loadNow(movie, track, duration, stop); };
    auto task = inBackground(work, BackgroundPriority::utility);
    co_return co_await std::move(task);
}

} // namespace vido
