#include "audio/engine/mix/AudioWorkshopMix.h"

#include "audio/engine/cache/AudioRenderCache.h"
#include "audio/engine/cache/AudioRenderEntry.h"
#include "audio/engine/dsp/AudioBuffer.h"
#include "audio/engine/dsp/AudioFile.h"
#include "audio/engine/dsp/AudioMasterNormalization.h"
#include "audio/engine/dsp/AudioSpanRender.h"
#include "audio/engine/mix/AudioMix.h"
#include "base/Cancelled.h"
#include "base/JsonWriter.h"
#include "base/PoolJob.h"
#include "base/PoolThreads.h"
#include "base/Sha256.h"
#include "composition/AudioReader.h"
#include "composition/EditorError.h"
#include "model/EditingProject.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/FileWriting.h"

#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace vido::AudioWorkshopMix {

namespace {

constexpr int rate = 48000;
constexpr int blockFrames = 32768;
constexpr int64_t signatureVersion = 4;

bool holdsFrames(const QString& path)
{
    try {
        return AudioFile::open(path)->length() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

QString fingerprint(const QString& file, const QString& movie)
{
    try {
        return AudioRenderCache::fileURL({file, 0, QStringLiteral("mix-source")}, AudioTrackEdits(), movie);
    } catch (const std::exception&) {
        return file;
    }
}

struct Timing {
    double output;
    double start;
    double end;
    double rate;

    void toJson(json::Writer& writer) const
    {
        writer.beginObject();
        writer.field("output", output);
        writer.field("start", start);
        writer.field("end", end);
        writer.field("rate", rate);
        writer.endObject();
    }
};

QByteArray signature(const Input& input, const EditingProject& project, const QString& movie, std::optional<double> clickStep,
                     const std::optional<QString>& solo)
{
    QStringList sources{fingerprint(movie, movie)};
    if (project.music) {
        if (const auto music = project.music->fileURL(movie))
            sources.push_back(fingerprint(*music, movie));
    }
    for (const VoiceoverClip& clip : project.voiceovers.value_or(QList<VoiceoverClip>()))
        sources.push_back(fingerprint(clip.audioURL(movie), movie));
    QList<Timing> timing;
    for (const EditorVideo::Segment& segment : input.segments)
        timing.push_back({segment.at.seconds(), segment.source.start.seconds(), segment.source.end().seconds(), segment.rate});
    std::optional<AudioEdits> edits = project.audioEdits;
    if (edits) {
        const QList<TranscriptWord> words = project.transcript.value_or(QList<TranscriptWord>());
        for (auto it = edits->tracks.begin(); it != edits->tracks.end(); ++it)
            *it = it->resolvingWordRegions(words);
    }
    const bool clicking = project.pointerStyle && project.pointerStyle->clickSound;

    json::Writer writer;
    writer.beginObject();
    writer.field("version", signatureVersion);
    writer.field("sources", sources);
    writer.field("start", input.range.start.seconds());
    writer.field("duration", input.range.duration.seconds());
    writer.field("timing", timing);
    writer.field("edits", edits);
    writer.field("solo", solo);
    writer.field("legacy", project.audio);
    writer.field("music", project.music);
    writer.field("voiceovers", project.voiceovers.value_or(QList<VoiceoverClip>()));
    json::writeEnum(writer, "voiceoverOriginal", project.voiceoverOriginal);
    writer.field("fillers", project.fillerCuts.value_or(QList<CutRange>()));
    writer.field("clickStyle", clicking ? project.pointerStyle : std::nullopt);
    writer.field("clicks", clicking ? project.clicks : QList<RecordedClick>());
    writer.field("clickStep", clicking ? clickStep : std::nullopt);
    writer.endObject();
    return json::sortedKeys(writer.takeBytes());
}

// Render output into a file piece and, when measuring, a loudness meter.
class MeteredSink : public AudioSink {
public:
    MeteredSink(AudioSink& file, AudioLoudness::Meter* meter)
        : file_(file)
        , meter_(meter)
    {
    }

    void write(const float* const* channels, int frames) override
    {
        file_.write(channels, frames);
        if (meter_)
            meter_->process(channels, frames);
    }

private:
    AudioSink& file_;
    AudioLoudness::Meter* meter_;
};

// The pre-roll before a span: it only settles the meter's filters.
class SettlingSink : public AudioSink {
public:
    explicit SettlingSink(AudioLoudness::Meter& meter)
        : meter_(meter)
    {
    }

    void write(const float* const* channels, int frames) override { meter_.settle(channels, frames); }

private:
    AudioLoudness::Meter& meter_;
};

// The mixes the spans read through: with more than one, a fresh copy of
// the caller's for each, so every span's track processors keep their own state.
std::vector<std::shared_ptr<const AudioMixProcessor>> spanMixes(const std::shared_ptr<const AudioMixProcessor>& mix, size_t spans)
{
    std::vector<std::shared_ptr<const AudioMixProcessor>> mixes(spans, mix);
    if (spans > 1 && mix) {
        for (auto& copy : mixes)
            copy = std::dynamic_pointer_cast<const AudioMix>(mix)->clone();
    }
    return mixes;
}

} // namespace

void renderInput(const Input& input, const QString& output, const QList<AudioEffect>& effects,
                 const std::optional<QString>& dry, std::stop_token stop, AudioLoudness* loudness)
{
    EditorVideo::RenderPlan plan;
    plan.asset = input.asset;
    plan.range = input.range;
    plan.segments = input.segments;
    const double seconds = input.range.duration.seconds();
    const int64_t total = std::isfinite(seconds) ? std::llround(seconds * rate) : 0;
    // A mix of another kind cannot be copied for a second reader: one span.
    const bool copyable = !input.mix || std::dynamic_pointer_cast<const AudioMix>(input.mix);
    const auto spans = AudioSpanRender::split(total, copyable ? int(std::thread::hardware_concurrency()) : 1);

    CafWriter file(output, 2, rate);
    std::optional<CafWriter> dryFile;
    if (dry)
        dryFile.emplace(*dry, 2, rate);
    const auto mixes = spanMixes(input.mix, spans.size());
    std::vector<std::optional<AudioLoudness::Meter>> meters(spans.size());
    AudioSpanRender::forEach(spans, [&](size_t index) {
        const AudioSpanRender::Span span = spans[index];
        AudioReader reader(plan, {.realTime = false, .mix = mixes[index]}, stop);
        const auto piece = CafWriter::continuing(output, 2, rate, span.start);
        const auto dryPiece = dry ? CafWriter::continuing(*dry, 2, rate, span.start) : nullptr;
        AudioLoudness::Meter* meter = loudness ? &meters[index].emplace(2, rate) : nullptr;
        const auto read = [&](int64_t from, AudioBuffer& block) {
            readBlock(reader, from, block.frameLength, block);
            // The dry copy takes the span's own frames, before the effects.
            const int64_t first = std::max(from, span.start);
            const int64_t last = std::min(from + block.frameLength, span.end);
            if (dryPiece && first < last) {
                const float* channels[2] = {block.channel(0) + (first - from), block.channel(1) + (first - from)};
                dryPiece->write(channels, int(last - first));
            }
        };
        MeteredSink out(*piece, meter);
        std::optional<SettlingSink> settle;
        if (meter)
            settle.emplace(*meter);
        AudioSpanRender::render(read, total, span, effects, 2, rate, out, settle ? &*settle : nullptr, stop);
        piece->close();
        if (dryPiece)
            dryPiece->close();
    });
    file.countFrames(total);
    file.close();
    if (dryFile) {
        dryFile->countFrames(total);
        dryFile->close();
    }
    if (loudness) {
        for (size_t i = meters.size() - 1; i-- > 0;)
            meters.back()->prepend(*meters[i]);
        *loudness = meters.back()->finish();
    }
}

AudioCacheResidency::LeasePtr master(const Input& input, const EditingProject& project, const QString& movie,
                                     std::optional<double> clickStep, const std::optional<QString>& solo, std::stop_token stop)
{
    throwIfStopped(stop);
    const QString folder = AudioRenderCache::folderURL(movie);
    const QString name = QStringLiteral("master-") + sha256Hex(signature(input, project, movie, clickStep, solo))
                         + QStringLiteral(".caf");
    const QString final = AudioRenderCache::canonicalFile(folder + QLatin1Char('/') + name);
    auto lease = std::make_shared<const AudioCacheResidency::Lease>(final, QStringLiteral("master"), false);
    if (holdsFrames(final)) {
        AudioCacheResidency::touch(*lease);
        return lease;
    }
    ProjectMetadata::makeFolders(folder);
    const QString tmp = AudioCacheResidency::scratchFile(folder);
    const QList<AudioEffect> effects = project.audioEdits ? project.audioEdits->masterEffects() : QList<AudioEffect>();
    std::optional<QString> dry;
    for (const AudioEffect& effect : effects) {
        if (effect.isActive()
            && (effect.showsMeasuredChart() || effect.kind() == AudioEffect::kindOf<DenoiseEffect>)) {
            dry = AudioCacheResidency::scratchFile(folder);
            break;
        }
    }
    const auto discard = [&] {
        if (dry)
            AudioCacheResidency::discardScratch(*dry);
        AudioCacheResidency::discardScratch(tmp);
    };
    try {
        bool limited = false;
        if (project.audioEdits && project.audioEdits->normalization) {
            const QString pre = AudioCacheResidency::scratchFile(folder);
            try {
                AudioLoudness measured;
                renderInput(input, pre, effects, dry, stop, &measured);
                limited = AudioMasterNormalization::normalize(*project.audioEdits->normalization, pre, tmp, stop, measured);
            } catch (...) {
                AudioCacheResidency::discardScratch(pre);
                throw;
            }
            AudioCacheResidency::discardScratch(pre);
        } else {
            renderInput(input, tmp, effects, dry, stop);
        }
        throwIfStopped(stop);
        const QByteArray from = QFile::encodeName(tmp);
        const QByteArray to = QFile::encodeName(final);
        bool published = true;
        if (::link(from.constData(), to.constData()) != 0) {
            if (errno == EEXIST && holdsFrames(final)) {
                published = false; // another render was first
            } else if (std::rename(from.constData(), to.constData()) != 0) {
                throwIfFailed(errno ? errno : EIO, "rename", final);
            }
        }
        if (published) {
            if (dry)
                std::rename(QFile::encodeName(*dry).constData(), QFile::encodeName(AudioRenderCache::dryURL(final)).constData());
            if (limited) {
                try {
                    ProjectMetadata::writeFileAtomically(AudioRenderCache::levelLimitURL(final), QByteArray(1, '\x01'));
                } catch (const std::exception&) {
                    // The master is valid without the note.
                }
            }
        }
    } catch (...) {
        discard();
        throw;
    }
    AudioCacheResidency::touch(*lease);
    discard();
    return lease;
}

EditorVideo::RenderPlan masteredPlan(const EditorVideo::RenderPlan& plan, std::shared_ptr<const AudioMixProcessor> mix,
                                     const EditingProject& project, const QString& movie, const std::optional<QString>& solo,
                                     std::stop_token stop)
{
    if (!plan.asset.isComposition() || plan.asset.composition->tracks(media::TrackKind::audio).isEmpty())
        return plan;
    // The composition is immutable: the input shares it and its leases.
    const Input input{plan.asset, std::move(mix), plan.range, plan.segments};
    const std::optional<double> clickStep =
        plan.composition ? std::optional(plan.composition->frameDuration.seconds()) : std::nullopt;

    // The master renders on the render pool; the caller's stop and the
    // application's end reach it.
    std::stop_source cancel;
    const std::stop_callback forward(stop, [&cancel] { cancel.request_stop(); });
    const std::stop_callback closing(applicationClosing(), [&cancel] { cancel.request_stop(); });
    AudioCacheResidency::LeasePtr lease;
    PoolJob::start(AudioRenderCache::renderPool(), [&] {
        lease = master(input, project, movie, clickStep, solo, cancel.get_token());
    })->wait();
    throwIfStopped(stop);

    auto composition = std::make_shared<Composition>();
    for (const CompositionTrack& track : plan.asset.composition->tracks()) {
        if (track.kind == media::TrackKind::audio)
            continue;
        const int id = composition->addTrack(track.kind, track.id);
        for (const CompositionEdit& edit : track.edits)
            composition->insert(id, edit);
    }
    const int audio = composition->addTrack(media::TrackKind::audio);
    int64_t frames = 0;
    try {
        frames = AudioFile::open(lease->url)->length();
    } catch (const std::exception&) {
        throw AudioRenderCache::Failure::unreadable();
    }
    const MediaTime fileDuration(frames, rate);
    const MediaTime duration = std::min(plan.range.duration, fileDuration);
    composition->insert(audio, {lease->url, 0, {MediaTime::zero(), duration}, plan.range.start, duration});

    EditorVideo::RenderPlan result = plan;
    result.asset = MediaAsset();
    result.asset.movie = plan.asset.movie;
    result.asset.composition = composition;
    AudioCacheResidency::attachLease(lease, result.asset);
    return result;
}

void readBlock(AudioReader& reader, int64_t start, int frames, AudioBuffer& block)
{
    const std::vector<float> samples = reader.read(start, frames);
    for (int i = 0; i < frames; ++i) {
        block.channel(0)[i] = samples[size_t(i) * 2];
        block.channel(1)[i] = samples[size_t(i) * 2 + 1];
    }
    block.frameLength = frames;
}

bool isLevelLimited(const MediaAsset& asset)
{
    if (!asset.isComposition())
        return false;
    const auto tracks = asset.composition->tracks(media::TrackKind::audio);
    if (tracks.isEmpty())
        return false;
    for (const CompositionEdit& edit : tracks.first()->edits) {
        if (edit.outputDuration <= MediaTime::zero())
            continue;
        return !edit.file.isEmpty() && AudioRenderCache::hasLevelLimitSidecar(edit.file);
    }
    return false;
}

} // namespace vido::AudioWorkshopMix
