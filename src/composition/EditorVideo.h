#pragma once

#include "composition/CameraFrameInstruction.h"
#include "composition/Composition.h"
#include "composition/MediaServices.h"
#include "export/types/VideoExportSettings.h"
#include "platform/media/MediaProber.h"
#include "render/timing/CursorTiming.h"

#include <memory>
#include <stop_token>

namespace vido {

struct EditingProject;

namespace EditorVideo {

// What one render (a preview range, an export) has to produce.
struct RenderPlan {
    MediaAsset asset;
    MediaTimeRange range;
    QList<Segment> segments;
    std::shared_ptr<const VideoComposition> composition; // none: the asset is read as it is

    CursorTiming timing() const { return CursorTiming(segments, range); }
};

// The source moment of output time `t`: the last segment starting at or
// before t, source start + (t − at) × rate, not clamped; t itself before
// the first segment.
MediaTime sourceTime(MediaTime t, const QList<Segment>& segments);

// The recording alone, or with the project's camera files on one extra video
// track. Throws the prober's German error for the recording; camera parts
// that do not fit or do not read are left out. `unreadCamera`, when given,
// receives the error of the first camera file that is there but does not read.
MediaAsset makeSourceComposition(const QString& recording, const EditingProject& project,
                                 const media::MediaProber& prober, std::stop_token stop = {},
                                 std::optional<QString>* unreadCamera = nullptr);
// The same from the recording's probe, made already; the prober reads only
// the camera files.
MediaAsset makeSourceComposition(media::MediaInfo recording, const EditingProject& project,
                                 const media::MediaProber& prober, std::stop_token stop = {},
                                 std::optional<QString>* unreadCamera = nullptr);

struct RenderPlanOptions {
    std::shared_ptr<PreviewFrameMetrics> metrics = {};
    std::optional<int> musicTrack = {};
    bool forWriter = false;     // the plan feeds the movie writer
    bool alwaysCompose = false; // never hand out the source asset directly
    std::shared_ptr<const CameraMaskCache> maskCache = {};
    MediaServices services = {};
};

// The edited timeline of `range`: the kept spans at their speeds, and one
// instruction for the compositor. Throws EditorError (emptyExport, noVideo)
// and the German read errors.
RenderPlan makeRenderPlan(const MediaAsset& source, const EditingProject& project, const MediaTimeRange& range,
                          const VideoExportSettings& settings, const RenderPlanOptions& options,
                          std::stop_token stop = {});

// The music track `music` of a plan's source as the plan's asset numbers it:
// the last audio track that is no copy of a source track.
std::optional<int> musicTrack(const RenderPlan& plan, std::optional<int> music);

// The frame rate a plan renders at: 30 for a GIF without a rate, a set rate,
// else the recording's own rate rounded into 24…60.
int frameRate(const VideoExportSettings& settings, double nominalRate);

} // namespace EditorVideo

} // namespace vido
