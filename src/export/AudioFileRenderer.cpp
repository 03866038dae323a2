#include "export/AudioFileRenderer.h"

#include "audio/engine/dsp/AudioFile.h"
#include "audio/engine/dsp/AudioRenderFailure.h"
#include "base/Cancelled.h"
#include "base/Uuid.h"
#include "composition/ExportSoundtrack.h"
#include "composition/EditedAudio.h"
#include "export/WavWriter.h"
#include "platform/fs/FileMoves.h"
#include "platform/fs/FileSystemError.h"
#include "platform/media/M4aWriter.h"
#include "platform/media/Resampler.h"

#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>

namespace vido::AudioFileRenderer {

namespace {

constexpr int blockFrames = 32768;

// Removes the hidden folder however the write ends.
class HiddenFolder {
public:
    HiddenFolder(FileSystem& fs, const QString& destination)
        : fs_(fs)
        , path_(QFileInfo(destination).path() + QStringLiteral("/.audio-") + Uuid::create().toString())
    {
        throwIfFailed(fs_.mkdir(path_), "mkdir", path_);
    }
    ~HiddenFolder() { removeFolderQuietly(fs_, path_); }
    const QString& path() const { return path_; }

private:
    FileSystem& fs_;
    QString path_;
};

// The file being written, in either format.
class Output {
public:
    Output(FileSystem& fs, const QString& path, const AudioFileExport& settings, int channels, std::stop_token stop)
    {
        if (settings.format == AudioFileExport::Format::aac)
            m4a_ = std::make_unique<media::M4aWriter>(path, settings.rate, channels, settings.bitrate, settings.title,
                                                      stop);
        else
            wav_ = std::make_unique<WavWriter>(fs, path, settings.rate, channels,
                                               settings.format == AudioFileExport::Format::wav16 ? 16 : 24);
    }
    void write(const float* const* channels, int frames)
    {
        if (wav_)
            wav_->write(channels, frames);
        else
            m4a_->write(channels, frames);
    }
    // The M4A file got its title with its header.
    void finish(const QString& title)
    {
        if (wav_)
            wav_->finish(title);
        else
            m4a_->finish();
    }

private:
    std::unique_ptr<WavWriter> wav_;
    std::unique_ptr<media::M4aWriter> m4a_;
};

// The master file the mixdown plan plays: its first audio track's first non-empty piece.
QString masterFile(const EditorVideo::RenderPlan& plan)
{
    if (plan.asset.isComposition()) {
        const auto tracks = plan.asset.composition->tracks(media::TrackKind::audio);
        for (const CompositionEdit& edit : tracks.isEmpty() ? QList<CompositionEdit>() : tracks.first()->edits) {
            if (edit.outputDuration <= MediaTime::zero())
                continue;
            if (edit.file.isEmpty())
                break;
            return edit.file;
        }
    }
    throw AudioRenderCache::Failure::unreadable();
}

int64_t framesAt(double seconds, double rate)
{
    return std::llround(seconds * rate);
}

} // namespace

void write(const QString& source, const std::optional<std::pair<double, double>>& selection,
           const AudioFileExport& settings, const QString& destination, const std::function<void(double)>& progress,
           double duration, std::stop_token stop, FileSystem& fs)
{
    const HiddenFolder folder(fs, destination);
    const QString temporary = folder.path() + QStringLiteral("/audio.") + AudioFileExport::fileExtension(settings.format);

    const std::unique_ptr<AudioFileReader> input = AudioFile::open(source);
    double start = 0;
    double end = std::max(duration, 0.0);
    if (selection) {
        start = std::max(std::min(selection->first, duration), 0.0);
        end = std::max(std::min(selection->second, duration), start);
    }
    const double sourceRate = input->sampleRate();
    const int64_t startFrame = std::min(input->length(), framesAt(start, sourceRate));
    const int64_t endFrame = std::min(input->length(), framesAt(end, sourceRate));
    if (startFrame >= endFrame)
        throw AudioRenderCache::Failure::unreadable();
    input->seek(startFrame);

    const int channels = input->channels();
    const int64_t total = framesAt(end - start, settings.rate);
    std::vector<std::vector<float>> block(static_cast<size_t>(channels), std::vector<float>(blockFrames));
    std::vector<float*> planes(static_cast<size_t>(channels));
    const auto pointTo = [&](std::vector<std::vector<float>>& data, int64_t offset) {
        for (int c = 0; c < channels; ++c)
            planes[size_t(c)] = data[size_t(c)].data() + offset;
        return planes.data();
    };
    const auto report = [&](int64_t written) {
        progress(std::min(double(written) / double(std::max<int64_t>(total, 1)), 0.99));
    };

    Output output(fs, temporary, settings, channels, stop);
    const auto readBlock = [&] {
        const int wanted = int(std::min<int64_t>(endFrame - input->position(), blockFrames));
        return wanted > 0 ? input->readFully(pointTo(block, 0), wanted) : 0;
    };
    int64_t written = 0;
    if (sourceRate == settings.rate) {
        while (input->position() < endFrame) {
            throwIfStopped(stop);
            const int frames = readBlock();
            if (frames == 0)
                break;
            output.write(pointTo(block, 0), frames);
            written += frames;
            report(written);
        }
    } else {
        media::Resampler resampler(channels, int(std::lround(sourceRate)), settings.rate);
        std::vector<std::vector<float>> converted;
        bool ended = false;
        while (written < total && !ended) {
            throwIfStopped(stop);
            const int frames = readBlock();
            ended = frames == 0;
            const int made = resampler.convert(ended ? nullptr : pointTo(block, 0), frames, converted);
            const int kept = int(std::min<int64_t>(made, total - written));
            if (kept > 0)
                output.write(pointTo(converted, 0), kept);
            written += kept;
            report(written);
        }
        // The converter may deliver a little less than the exact count.
        for (auto& channel : block)
            std::fill(channel.begin(), channel.end(), 0.0f);
        while (written < total) {
            const int frames = int(std::min<int64_t>(total - written, blockFrames));
            output.write(pointTo(block, 0), frames);
            written += frames;
        }
    }
    output.finish(settings.title);
    throwIfStopped(stop);

    if (const int code = moveWithoutReplacing(fs, temporary, destination); code != 0)
        throw FileSystemError(code, QStringLiteral("rename"), destination);
    progress(1.0);
}

EditingProject projectForExport(EditingProject project, const AudioFileExport& settings)
{
    project.migrateLegacyTrackSettings();
    if (project.audioEdits && !settings.effects) {
        for (AudioTrackEdits& track : project.audioEdits->tracks) {
            track.effects.clear();
            track.spectralRegions.reset();
            track.quietNoiseReduction = false;
            track.enhanceVoice = false;
        }
        project.audioEdits->setMasterEffects({});
    }
    if (project.audioEdits && settings.stem)
        project.audioEdits->setMasterEffects({});
    if (settings.normalize) {
        if (!project.audioEdits)
            project.audioEdits = AudioEdits(AudioEdits::Tracks());
        if (!project.audioEdits->normalization)
            project.audioEdits->normalization = AudioNormalization();
    } else if (project.audioEdits) {
        project.audioEdits->normalization.reset();
    }
    return project;
}

bool render(const MediaServices& services, const QString& file, const EditingProject& project,
            const MediaTimeRange& range, const VideoExportSettings& settings, const AudioFileExport& audio,
            const QString& destination, const std::function<void(double)>& progress, const media::MediaProber& prober,
            std::stop_token stop)
{
    const EditingProject copy = projectForExport(project, audio);
    if (!services.audio)
        throw AudioRenderCache::Failure::unreadable();
    const MediaAsset source = EditorVideo::makeSourceComposition(file, copy, prober, stop);
    const auto [asset, music] = services.audio->renderedAsset(source, file, copy, audio.stem, [](double) {}, false, stop);
    // Holds the master's lease and the click file until the file is written.
    const EditorVideo::Soundtrack soundtrack = EditorVideo::makeSoundtrack(
        {.asset = asset,
         .musicTrack = music,
         .sourceURL = file,
         .stem = audio.stem,
         .alwaysMaster = true,
         .services = services},
        copy, range, settings, stop);
    const QString master = masterFile(soundtrack.plan);
    progress(0.15);
    write(
        master, audio.outputSelection, audio, destination,
        [&progress](double f) { progress(f >= 1.0 ? 1.0 : 0.15 + 0.85 * f); }, soundtrack.plan.range.duration.seconds(),
        stop);
    return services.audio->isLevelLimited(soundtrack.plan.asset);
}

} // namespace vido::AudioFileRenderer
