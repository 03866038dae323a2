#include "composition/VideoReader.h"

#include "composition/EditorError.h"
#include "composition/CameraMattes.h"
#include "composition/RenderTiming.h"

#include <cmath>

namespace vido {

VideoReader::VideoReader(EditorVideo::RenderPlan plan, std::stop_token stop)
    : plan_(std::move(plan))
    , timeline_(plan_.asset.asComposition())
    , stop_(std::move(stop))
{
    if (timeline_.tracks(media::TrackKind::video).isEmpty())
        throw EditorError(EditorError::Kind::noVideo);
    if (plan_.composition) {
        frameDuration_ = plan_.composition->frameDuration;
    } else {
        const auto video = plan_.asset.movie.track(media::TrackKind::video);
        frameDuration_ = MediaTime(1, EditorVideo::frameRate({}, video ? video->nominalFrameRate : 0));
    }
    if (plan_.composition && plan_.composition->compositor == CompositorKind::rgbaPreview
        && plan_.composition->mattes)
        live_ = plan_.composition->mattes->matteSequence();
    // Open every source now, so a missing file fails here and not mid-render.
    for (const CompositionTrack* track : timeline_.tracks(media::TrackKind::video))
        for (const CompositionEdit& edit : track->edits)
            source(edit.file, edit.track);
}

int64_t VideoReader::frameCount() const
{
    // ⌈duration ÷ frame duration⌉ in integers.
    const MediaTime duration = plan_.range.duration;
    if (duration <= MediaTime::zero() || frameDuration_.value() <= 0)
        return 0;
    const __int128 numerator = __int128(duration.value()) * frameDuration_.timescale();
    const __int128 denominator = __int128(duration.timescale()) * frameDuration_.value();
    return int64_t((numerator + denominator - 1) / denominator);
}

MediaTime VideoReader::frameTime(int64_t k) const
{
    return plan_.range.start + MediaTime(k * frameDuration_.value(), frameDuration_.timescale());
}

VideoReader::Source& VideoReader::source(const QString& file, int track) const
{
    const std::lock_guard lock(sourcesMutex_);
    auto& slot = sources_[{file, track}];
    if (!slot) {
        slot = std::make_shared<Source>();
        slot->decoder = media::openVideoDecoder(file, track, {}, stop_);
    }
    return *slot;
}

const CompositionEdit* VideoReader::editAt(int trackId, MediaTime t) const
{
    const CompositionTrack* track = timeline_.track(trackId);
    return track ? track->editAt(t.seconds()) : nullptr;
}

std::shared_ptr<const Image> VideoReader::sourceFrame(int trackId, MediaTime t) const
{
    const CompositionEdit* edit = editAt(trackId, t);
    if (!edit)
        return nullptr;
    Source& from = source(edit->file, edit->track);
    const std::lock_guard lock(from.mutex);
    // Frames wait for each other here: the decode stage is the serial one.
    return RenderTiming::measure(RenderTiming::Stage::decode,
                                 [&] { return from.decoder->frame(edit->sourceSeconds(t.seconds())).image; });
}

ComposedFrame VideoReader::frameAt(MediaTime t) const
{
    if (!plan_.composition) {
        const auto screen = sourceFrame(timeline_.tracks(media::TrackKind::video).first()->id, t);
        return {screen ? screen->clone() : Image(), std::nullopt};
    }
    return composeAt(t, *plan_.composition, plan_.composition->renderSize);
}

ComposedFrame VideoReader::composeAt(MediaTime t, const VideoComposition& composition, QSize size) const
{
    FrameRequest request;
    request.compositionTime = t;
    request.instruction = composition.instructionAt(t);
    if (request.instruction)
        for (const int id : request.instruction->requiredSourceTrackIDs())
            if (auto picture = sourceFrame(id, t)) {
                request.sourceFrames.insert(id, std::move(picture));
                // Sources stay open once opened: the picture's own source.
                const CompositionEdit* edit = editAt(id, t);
                if (edit && source(edit->file, edit->track).decoder->opaque())
                    request.opaqueSources.insert(id);
            }
    return Compositor(composition.compositor, size, live_).compose(request);
}

} // namespace vido
