#include "composition/MovieWriter.h"

#include "base/Cancelled.h"
#include "composition/EditorError.h"
#include "composition/ChapterTracks.h"
#include "composition/RenderTiming.h"
#include "composition/VideoLookahead.h"
#include "composition/VideoReader.h"
#include "platform/media/MovieEncoder.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace vido::MovieWriter {

namespace {

using Format = VideoExportSettings::Format;
using Clock = std::chrono::steady_clock;

[[noreturn]] void unsupported()
{
    throw EditorError(EditorError::Kind::unsupportedExport);
}

// The encoder's pictures lent to the compositor threads.
class EncoderPool final : public OutputFramePool {
public:
    explicit EncoderPool(media::MovieEncoder& encoder) : encoder_(encoder) { }

    std::optional<YuvFrame> makeFrame(QSize size) override
    {
        const std::optional<media::EncoderPicture> picture = encoder_.makePicture(size);
        if (!picture)
            return std::nullopt;
        Yuv420View planes{picture->data[0], picture->stride[0], picture->data[1], picture->stride[1],
                          picture->data[2], picture->stride[2], size.width(),       size.height()};
        return YuvFrame{planes, picture->owner};
    }

private:
    media::MovieEncoder& encoder_;
};

media::OutputFormat outputFormat(const Job& job, const VideoComposition& composition, int rate, bool withAudio)
{
    const VideoExportSettings& settings = job.settings;
    const bool prores = settings.format == Format::proRes422;
    media::OutputFormat format;
    format.container = prores ? QStringLiteral("mov") : QStringLiteral("mp4");
    format.fastStart = !prores && job.chapters.isEmpty() && job.subtitles.isEmpty();
    const QSize size = composition.renderSize;
    media::VideoStreamFormat video;
    video.codec = prores                              ? media::VideoCodec::prores
                  : settings.format == Format::hevc ? media::VideoCodec::hevc
                                                      : media::VideoCodec::h264;
    video.size = size;
    video.frameRate = rate;
    video.bitRate = settings.averageBitRate(size.width(), size.height(), 1 / composition.frameDuration.seconds());
    video.fast = settings.quality == VideoExportSettings::Quality::compact && !settings.bitrateMbps;
    format.video = video;
    if (withAudio)
        format.audio = media::AudioStreamFormat{prores ? media::AudioCodec::pcm16 : media::AudioCodec::aac};
    return format;
}

// Runs at the end of every write: the look-ahead stopped before the pool is
// taken back, so no compositor thread still draws into it.
struct TearDown {
    std::optional<VideoLookahead>& lookahead;
    const VideoComposition& composition;

    ~TearDown()
    {
        if (lookahead)
            lookahead->stopAndWait();
        for (const auto& instruction : composition.instructions)
            instruction->outputPool->setPool(nullptr);
    }
};

struct SummaryAtEnd {
    ~SummaryAtEnd() { RenderTiming::printSummary(); }
};

void pump(const Job& job, const std::function<void(ExportProgress)>& progress, const std::stop_token& stop,
          const Options& options)
{
    throwIfStopped(stop);
    const auto& composition = job.plan.composition;
    if (!composition)
        unsupported();
    const bool gif = job.settings.format == Format::gif;
    const bool withAudio = !gif && !job.plan.asset.asComposition().tracks(media::TrackKind::audio).isEmpty();
    const double d = composition->frameDuration.seconds();
    const int rate = int(std::lround(1 / d));
    const double rangeDuration = job.plan.range.duration.seconds();

    VideoReader reader(job.plan, stop);
    std::optional<AudioReader> audio;
    if (withAudio)
        audio.emplace(job.plan, job.audioMix.value_or(AudioReader::Options{}), stop);
    media::MovieEncoder encoder(job.destination, outputFormat(job, *composition, rate, withAudio), stop);

    std::optional<VideoLookahead> lookahead;
    const TearDown tearDown{lookahead, *composition};
    const auto pool = std::make_shared<EncoderPool>(encoder);
    for (const auto& instruction : composition->instructions)
        instruction->outputPool->setPool(pool);
    std::function<ComposedFrame(int64_t)> source = [&reader](int64_t k) { return reader.frame(k); };
    if (options.frameSource)
        source = [&options, real = source](int64_t k) { return options.frameSource(k, real); };
    lookahead.emplace(source, reader.frameCount());
    lookahead->start();

    const int64_t audioTotal = audio ? audio->sampleCount() : 0;
    int64_t audioWritten = 0;
    int64_t frames = 0;
    bool videoDone = false;
    Clock::time_point lastProgress = Clock::now();
    while (!videoDone || audioWritten < audioTotal) {
        throwIfStopped(stop);
        bool progressed = false;
        if (!videoDone) {
            VideoLookahead::State state = lookahead->next();
            if (state.kind == VideoLookahead::State::Kind::ended) {
                videoDone = true;
                progressed = true;
            } else if (state.kind == VideoLookahead::State::Kind::sample) {
                throwIfStopped(stop);
                const ComposedFrame& frame = state.frame;
                RenderTiming::measure(RenderTiming::Stage::encode, [&] {
                    if (frame.yuv) {
                        media::EncoderPicture picture;
                        picture.owner = frame.yuv->owner;
                        encoder.writePicture(picture, frames);
                    } else if (!frame.rgba.isNull()) {
                        encoder.writeRgba(frame.rgba.view().data, frame.rgba.view().stride, frames);
                    } else {
                        unsupported();
                    }
                });
                ++frames;
                const double fraction = (double(frames) * d) / rangeDuration;
                progress({std::isfinite(fraction) ? std::clamp(fraction, 0.0, 0.999) : 0.0, frames});
                progressed = true;
            }
        }
        // Sound follows the pictures written so far.
        const int64_t audioTarget =
            videoDone ? audioTotal : std::min(audioTotal, int64_t(std::llround(double(frames) * d * 48000)));
        if (audioWritten < audioTarget) {
            const int64_t count = std::min<int64_t>(audioTarget - audioWritten, 48000);
            const std::vector<float> samples = audio->read(audioWritten, count);
            encoder.writeAudio(samples.data(), count);
            audioWritten += count;
            progressed = true;
        }
        if (progressed) {
            lastProgress = Clock::now();
        } else {
            if (Clock::now() - lastProgress > options.stallLimit)
                throw PipelineError(options.stallLimit);
            lookahead->waitForNext(std::chrono::milliseconds(1));
        }
    }

    throwIfStopped(stop);
    if (frames == 0)
        throw EditorError(EditorError::Kind::noVideo);
    encoder.finish();
    throwIfStopped(stop);
    if (!job.chapters.isEmpty() || !job.subtitles.isEmpty()) {
        if (job.textTracks)
            job.textTracks->writeTextTracks(job.chapters, job.subtitles, job.destination, job.chapterLanguage);
    }
    progress({1.0, frames});
}

} // namespace

PipelineError::PipelineError(std::chrono::nanoseconds stallLimit)
    : Error(
        QCoreApplication::translate("MovieWriter", "Die Video-Pipeline hat %1 Sekunden lang keine Frames geliefert.")
                .arg(QLocale().toString(std::chrono::duration<double>(stallLimit).count(), 'g', 3)))
{
}

void write(const Job& job, const std::function<void(ExportProgress)>& progress, std::stop_token stop,
           const Options& options)
{
    const SummaryAtEnd summary;
    pump(job, progress, stop, options);
}

} // namespace vido::MovieWriter
