#include "composition/EditorVideo.h"

#include "camera/types/VideoFramingAspect.h"
#include "composition/AudioTrackID.h"
#include "composition/EditorError.h"
#include "composition/CameraTimelines.h"
#include "composition/EditedAudio.h"
#include "composition/MovieCaptions.h"
#include "input/KeyboardPolicy.h"
#include "model/EditingProject.h"
#include "render/effects/FrameEffects.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace vido::EditorVideo {

MediaTime sourceTime(MediaTime t, const QList<Segment>& segments)
{
    for (qsizetype i = segments.size() - 1; i >= 0; --i) {
        const Segment& segment = segments[i];
        if (segment.at <= t)
            return segment.source.start
                 + MediaTime::fromSeconds((t - segment.at).seconds() * segment.rate, MediaTime::defaultTimescale);
    }
    return t;
}

MediaAsset makeSourceComposition(const QString& recording, const EditingProject& project,
                                 const media::MediaProber& prober, std::stop_token stop,
                                 std::optional<QString>* unreadCamera)
{
    return makeSourceComposition(prober.probe(recording, stop), project, prober, stop, unreadCamera);
}

MediaAsset makeSourceComposition(media::MediaInfo recording, const EditingProject& project,
                                 const media::MediaProber& prober, std::stop_token stop,
                                 std::optional<QString>* unreadCamera)
{
    MediaAsset plain{std::move(recording), nullptr};
    if (!project.camera)
        return plain;
    const auto screen = plain.movie.track(media::TrackKind::video);
    if (!screen)
        return plain;
    const MediaTime end = MediaTime::fromSeconds(screen->end());
    using Part = CameraPlacement::Part;
    QList<Part> parts = project.camera->parts.value_or(
        QList<Part>{{QStringLiteral("camera.mov"), 0, project.camera->offset, end.seconds()}});

    auto composition = std::make_shared<Composition>();
    composition->insertTimeRange(plain.asComposition(), {MediaTime::zero(), end}, MediaTime::zero());
    const int cameraTrack = composition->addTrack(media::TrackKind::video);
    std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.at < b.at; });
    const QDir folder = QFileInfo(plain.movie.path).dir();
    bool inserted = false;
    for (const Part& part : parts) {
        if (!std::isfinite(part.at) || !std::isfinite(part.offset) || !std::isfinite(part.duration) || part.at < 0
            || part.duration <= 0)
            continue;
        if (part.filename.contains('/') || !part.filename.endsWith(QLatin1String(".mov")))
            continue;
        const QString file = folder.filePath(part.filename);
        if (!QFileInfo::exists(file))
            continue;
        std::optional<media::TrackInfo> camera;
        try {
            camera = prober.probe(file, stop).track(media::TrackKind::video);
        } catch (const Error& error) {
            // An unreadable camera file is left out; the caller may say so.
            if (unreadCamera && !*unreadCamera)
                *unreadCamera = error.message();
            continue;
        }
        if (!camera)
            continue;
        const MediaTime destination = MediaTime::fromSeconds(part.at + std::max(part.offset, 0.0));
        const MediaTime skipIn = MediaTime::fromSeconds(std::max(-part.offset, 0.0));
        const MediaTime partEnd = MediaTime::fromSeconds(part.at + part.duration);
        const MediaTime available = MediaTime::fromSeconds(camera->duration) - skipIn;
        const MediaTime room = std::min(partEnd, end) - destination;
        const MediaTime length = std::min(room, available);
        if (length <= MediaTime::zero())
            continue;
        composition->insert(cameraTrack, {file, 0, {MediaTime::fromSeconds(camera->start) + skipIn, length},
                                          destination, length});
        inserted = true;
    }
    if (!inserted)
        return plain;
    return {plain.movie, composition};
}

std::optional<int> musicTrack(const RenderPlan& plan, std::optional<int> music)
{
    if (!music || plan.segments.isEmpty())
        return music;
    const QList<const CompositionTrack*> tracks = plan.asset.asComposition().tracks(media::TrackKind::audio);
    for (qsizetype i = tracks.size() - 1; i >= 0; --i)
        if (!EditorAudio::decodeTrackID(tracks[i]->id))
            return tracks[i]->id;
    return std::nullopt;
}

int frameRate(const VideoExportSettings& settings, double nominalRate)
{
    const auto fps = settings.effectiveFps();
    if (settings.format == VideoExportSettings::Format::gif && !fps)
        return 30;
    if (fps)
        return *fps;
    if (!std::isfinite(nominalRate))
        return 24;
    return int(std::clamp(std::round(nominalRate), 24.0, 60.0));
}

namespace {

QHash<QString, KeyboardPolicy::Layout> keyboardLayouts(const EditingProject& project)
{
    if (!project.keyboardStyle || !project.keyboardStyle->visible || !project.input)
        return {};
    QSet<QString> ids;
    for (const RecordedInputEvent& event : project.input->events)
        if (event.kind == RecordedInputEvent::Kind::keyDown && event.layoutID)
            ids.insert(*event.layoutID);
    return ids.isEmpty() ? QHash<QString, KeyboardPolicy::Layout>() : KeyboardPolicy::layouts(ids);
}

void throwIfStopped(const std::stop_token& stop)
{
    if (stop.stop_requested())
        throw Error(QCoreApplication::translate("EditorVideo", "Der Vorgang wurde abgebrochen."));
}

// Where the plan's pictures end: at the output time of the recording's last
// frame when the range reaches past it.
MediaTime pictureEnd(const RenderPlan& plan, MediaTime sourceEnd)
{
    if (plan.segments.isEmpty())
        return std::min(plan.range.end(), sourceEnd);
    MediaTime end = plan.range.start;
    for (const Segment& segment : plan.segments) {
        if (segment.source.start >= sourceEnd)
            continue;
        const MediaTime kept = std::min(segment.source.end(), sourceEnd) - segment.source.start;
        const MediaTime length = segment.rate == 1.0 ? kept : MediaTime::fromSeconds(kept.seconds() / segment.rate);
        end = std::max(end, segment.at + length);
    }
    return std::min(end, plan.range.end());
}

} // namespace

RenderPlan makeRenderPlan(const MediaAsset& source, const EditingProject& project, const MediaTimeRange& range,
                          const VideoExportSettings& settings, const RenderPlanOptions& options, std::stop_token stop)
{
    const MediaServices& services = options.services;
    const QList<EditingProject::VideoSegment> spans = project.videoSegments(range);
    if (spans.isEmpty())
        throw EditorError(EditorError::Kind::emptyExport);

    const bool effects = project.needsEffectsRendering();
    RenderPlan plan;
    if (!options.alwaysCompose && !effects && spans.size() == 1 && spans.first().source == range
        && spans.first().rate == 1.0) {
        // Nothing to change: the source is read as it is.
        plan.asset = source;
        plan.range = range;
    } else {
        const Composition from = source.asComposition();
        auto composition = std::make_shared<Composition>();
        MediaTime cursor = MediaTime::zero();
        for (const EditingProject::VideoSegment& span : spans) {
            composition->insertTimeRange(from, span.source, cursor);
            MediaTime length = span.source.duration;
            if (span.rate != 1.0) {
                length = MediaTime::fromSeconds(span.source.duration.seconds() / span.rate);
                composition->scaleTimeRange(cursor, span.source.duration, length);
            }
            plan.segments.append({cursor, span.source, span.rate});
            cursor = cursor + length;
        }
        if (project.fillerCuts && !project.fillerCuts->isEmpty() && services.audio)
            services.audio->splitAtSeams(*composition, source, project, plan.segments, options.musicTrack);
        plan.asset = {source.movie, composition};
        plan.range = {MediaTime::zero(), cursor};
    }
    // A range past the recording's end is cut at its last frame; one with no
    // frame of it at all has nothing to show.
    if (const auto screen = source.movie.track(media::TrackKind::video); screen && screen->duration > 0) {
        const MediaTime end = pictureEnd(plan, MediaTime::fromSeconds(screen->end()));
        if (end <= plan.range.start)
            throw EditorError(EditorError::Kind::noVideo);
        plan.range.duration = end - plan.range.start;
    }

    const std::optional<CursorTiming> outputTiming =
        effects ? std::optional(CursorTiming(plan.segments, plan.range)) : std::nullopt;
    const CompositorKind kind = options.forWriter && settings.format != VideoExportSettings::Format::proRes422
                                  ? CompositorKind::yuvExport
                                  : CompositorKind::rgbaPreview;
    const auto layouts = outputTiming ? keyboardLayouts(project) : QHash<QString, KeyboardPolicy::Layout>();
    auto frameEffects = std::make_shared<const FrameEffects>(project, outputTiming, layouts);
    throwIfStopped(stop);

    const Composition timeline = plan.asset.asComposition();
    const QList<const CompositionTrack*> videoTracks = timeline.tracks(media::TrackKind::video);
    const auto screen = source.movie.track(media::TrackKind::video);
    if (videoTracks.isEmpty() || !screen)
        throw EditorError(EditorError::Kind::noVideo);

    auto composition = std::make_shared<VideoComposition>();
    const VideoFraming framing = project.framing.value_or(VideoFraming());
    const QSizeF sourceSize(screen->displaySize());
    const QRectF crop = frameEffects->cropRect(QRectF(QPointF(0, 0), sourceSize));
    const QSizeF size = FramingAspect::renderSize(framing.aspect, crop.size(),
                                                  settings.effectiveShortEdge());
    composition->renderSize = size.toSize();
    composition->frameDuration = MediaTime(1, frameRate(settings, screen->nominalFrameRate));
    composition->compositor = kind;
    composition->mattes = services.cameraMattes;

    auto instruction = std::make_shared<CameraFrameInstruction>();
    if (outputTiming && settings.burnCaptions && services.captions && services.captions->hasWords(project))
        instruction->captions = services.captions->burner(project, settings.captionLanguage, *outputTiming,
                                                          composition->renderSize);
    instruction->timeRange = {MediaTime::zero(), plan.asset.duration()};
    instruction->screenID = videoTracks.first()->id;
    if (project.camera && videoTracks.size() > 1)
        instruction->cameraID = videoTracks[1]->id;
    instruction->effects = frameEffects;
    instruction->camera = project.camera;
    instruction->framing = framing;
    instruction->segments = plan.segments;
    instruction->frameDuration = composition->frameDuration.seconds();
    instruction->outputTiming = outputTiming;
    instruction->metrics = options.metrics;
    instruction->exportOnly = options.forWriter;
    instruction->maskCache = options.maskCache;
    instruction->layers = services.canvas;
    if (project.camera && instruction->cameraID && project.camera->needsAdvancedRendering()
        && services.cameraTimelines) {
        const CursorTiming timing =
            outputTiming.value_or(CursorTiming(plan.segments, {MediaTime::zero(), plan.asset.duration()}));
        instruction->cameraTimeline =
            services.cameraTimelines->timeline(project, *frameEffects, framing, timing, composition->renderSize,
                                               sourceSize, instruction->frameDuration, options.maskCache,
                                               instruction->captions, stop);
        throwIfStopped(stop);
    }
    composition->instructions = {instruction};
    plan.composition = composition;
    return plan;
}

} // namespace vido::EditorVideo
