#include "audio/engine/cache/AudioTrackRender.h"

#include "audio/engine/cache/AudioRoomFill.h"
#include "audio/engine/cache/NativeAudioFileReader.h"
#include "audio/engine/cache/TrackAudioProcessor.h"
#include "audio/engine/dsp/AudioBuffer.h"
#include "audio/engine/dsp/AudioEditDSP.h"
#include "audio/engine/dsp/AudioEffectPCMWriter.h"
#include "base/Cancelled.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace vido::AudioRenderCache {

namespace {

constexpr int blockFrames = 32768;

int64_t roundFrames(double value)
{
    return std::isfinite(value) ? std::llround(value) : 0;
}

// Room tone, the voice processor, the "before" automation and the effect
// writer: what every block of a render passes through.
class BlockChain {
public:
    BlockChain(AudioSink& file, int channels, double rate, const AudioTrackEdits& edits, int64_t sourceLength,
               std::unique_ptr<AudioRoomFill> roomFill = nullptr)
        : roomFill_(std::move(roomFill))
        , flow_(edits)
        , processor_(edits.quietNoiseReduction || edits.enhanceVoice, edits.enhanceVoice, {}, false)
        , writer_(file, {channels, rate}, edits.effects, flow_.after, edits.spectralRegions.value_or(QList<AudioSpectralRegion>()),
                  sourceLength, edits.syncOffsetMilliseconds())
        , channels_(channels)
        , rate_(rate)
        , buffers_(size_t(channels))
    {
        processor_.prepare({rate, true, true, 32});
    }

    void push(AudioBuffer& block, int64_t start)
    {
        const int n = block.frameLength;
        if (roomFill_)
            roomFill_->fill(block.channels(), n, start);
        for (int c = 0; c < channels_; ++c)
            buffers_[size_t(c)] = {block.channel(c), 1, int64_t(n) * 4};
        processor_.process(buffers_, n, 0);
        flow_.before.apply(block.channels(), channels_, n, start, rate_);
        writer_.write(block);
    }

    void finish() { writer_.finish(); }

private:
    std::unique_ptr<AudioRoomFill> roomFill_;
    AudioTrackSignalFlow flow_;
    TrackAudioProcessor processor_;
    AudioEffectPCMWriter writer_;
    int channels_;
    double rate_;
    std::vector<TrackAudioProcessor::Buffer> buffers_;
};

void decode(const Source& source, const AudioTrackEdits& edits, const QString& output, const Progress* progress,
            std::stop_token stop)
{
    auto reader = NativeAudioFileReader::open(source.file, int(source.index), stop);
    if (!reader)
        throw Failure::unreadable();
    const int channels = reader->channels();
    const double rate = reader->sampleRate();
    const int64_t total = reader->length();

    CafWriter file(output, channels, rate);
    BlockChain chain(file, channels, rate, edits, total);
    AudioBuffer block(channels, blockFrames);
    int lastPercent = -1;
    for (int64_t written = 0; written < total;) {
        throwIfStopped(stop);
        block.frameLength = reader->read(block.channels(), int(std::min<int64_t>(total - written, blockFrames)));
        chain.push(block, written);
        written += block.frameLength;
        const int percent = std::min(int(100 * written / total), 99);
        if (progress && percent != lastPercent) {
            lastPercent = percent;
            (*progress)(percent / 100.0);
        }
    }
    if (!reader->delivered())
        throw Failure::unreadable();
    chain.finish();
    file.close();
}

bool qualifiesForPatch(const AudioTrackEdits& edits)
{
    return edits.syncOffsetMilliseconds() == 0 && !edits.roomTone
           && (!edits.spectralRegions || edits.spectralRegions->isEmpty()) && !edits.quietNoiseReduction
           && !edits.enhanceVoice && !edits.mute
           && std::none_of(edits.effects.begin(), edits.effects.end(), [](const AudioEffect& e) { return e.isActive(); });
}

} // namespace

void renderAsset(const Source& source, const AudioTrackEdits& edits, const QString& output, const Progress& progress,
                 std::stop_token stop)
{
    decode(source, edits, output, &progress, std::move(stop));
}

void decodeAsset(const Source& source, const AudioTrackEdits& edits, const QString& output, std::stop_token stop)
{
    decode(source, edits, output, nullptr, std::move(stop));
}

void renderFile(AudioFileReader& base, const AudioTrackEdits& edits, AudioFileReader* previous,
                const QList<AudioRegionEdit>& changedRegions, const QString& output, const Progress& progress,
                std::stop_token stop)
{
    const int channels = base.channels();
    const double rate = base.sampleRate();
    const int64_t total = base.length();
    auto roomFill = AudioRoomFill::make(base, edits.roomTone, edits.regions);
    CafWriter file(output, channels, rate);
    BlockChain chain(file, channels, rate, edits, total, std::move(roomFill));
    AudioBuffer block(channels, blockFrames);
    const bool canCopy = previous && previous->length() == total && previous->channels() == channels
                         && previous->sampleRate() == rate;
    const int64_t chunk = std::max<int64_t>(1, roundFrames(rate * 10));
    for (int64_t s = 0; s < total;) {
        const int64_t e = std::min(s + chunk, total);
        const bool copy = canCopy && std::none_of(changedRegions.begin(), changedRegions.end(), [&](const AudioRegionEdit& r) {
            return r.start < double(e) / rate && double(s) / rate < r.end;
        });
        AudioFileReader& reader = copy ? *previous : base;
        reader.seek(s);
        while (s < e) {
            throwIfStopped(stop);
            const int read = reader.read(block.channels(), int(std::min<int64_t>(e - s, blockFrames)));
            if (read <= 0)
                throw Failure::unreadable();
            block.frameLength = read;
            if (copy)
                file.write(block.channels(), read);
            else
                chain.push(block, s);
            s += read;
        }
        progress(std::min(double(s) / double(total), 0.99));
    }
    chain.finish();
    file.close();
}

std::optional<PreviousRender> previousRender(const Source& source, const QString& unedited, const AudioTrackEdits& edits,
                                             const QString& target)
{
    if (!qualifiesForPatch(edits))
        return std::nullopt;
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.path();
    QStringList candidates;
    for (const QString& name : QDir(folder).entryList({source.key + QStringLiteral("-*.edits")}, QDir::Files | QDir::Hidden))
        candidates.push_back(folder + QLatin1Char('/') + name);
    std::stable_sort(candidates.begin(), candidates.end(), [](const QString& a, const QString& b) { return isNewer(a, b); });
    const QString uneditedName = QFileInfo(unedited).fileName();
    for (const QString& sidecar : candidates) {
        const QString render = sidecar.chopped(6);
        if (render == target)
            continue;
        QFile file(sidecar);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        std::optional<History> history;
        try {
            history = History::fromJson(file.readAll());
        } catch (const std::exception&) {
            continue;
        }
        const AudioTrackEdits& old = history->edits;
        if (history->original != uneditedName || !qualifiesForPatch(old) || old.clipGainDB != edits.clipGainDB
            || old.legacyPreChainAutomation != edits.legacyPreChainAutomation || old.gain != edits.gain
            || old.envelope != edits.envelope)
            continue;
        std::unique_ptr<AudioFileReader> opened;
        try {
            opened = AudioFile::open(render);
        } catch (const std::exception&) {
            continue;
        }
        PreviousRender result{std::move(opened), {}};
        for (const AudioRegionEdit& region : old.regions) {
            if (!edits.regions.contains(region))
                result.changedRegions.push_back(region);
        }
        for (const AudioRegionEdit& region : edits.regions) {
            if (!old.regions.contains(region))
                result.changedRegions.push_back(region);
        }
        return result;
    }
    return std::nullopt;
}

} // namespace vido::AudioRenderCache
