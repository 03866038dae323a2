#pragma once

#include "base/Image.h"
#include "camera/types/CameraRecords.h"
#include "render/timing/CursorTiming.h"

#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <utility>

namespace vido {

struct EditingProject;
class Composition;
struct MediaAsset;
struct CameraFrameInstruction;
namespace EditorVideo {
struct RenderPlan;
}

// Rectangles here are canvas coordinates with y growing upwards, origin at
// the bottom left, as the keystroke overlay takes them.

// The output canvas around the screen (camera subsystem): backdrop, screen
// placement, device body, logo and camera. The default is exactly the
// default framing: a black canvas with the screen fitted into its rectangle.
class CanvasLayers {
public:
    virtual ~CanvasLayers() = default;
    virtual void drawBackdrop(ImageView canvas, const CameraFrameInstruction& instruction) const;
    // The screen's rectangle inside its area (a device leaves room for its body).
    virtual QRectF screenRect(const QRectF& area, const VideoFramingValues& framing) const;
    // The rendered screen placed into `rect`.
    virtual void placeScreen(ImageView canvas, ConstImageView screen, const QRectF& rect,
                             const VideoFramingValues& framing) const;
    // The camera picture in its layout; the loupe and pointer (when known)
    // are for a bubble to keep clear of. Returns the bubble's rectangle, if any.
    virtual std::optional<QRectF> drawCamera(ImageView canvas, ConstImageView camera,
                                             const CameraFrameInstruction& instruction, const QString& layout,
                                             const std::optional<QRectF>& cameraRect,
                                             const std::optional<QRectF>& loupe,
                                             const std::optional<QPointF>& pointer) const;
    virtual void drawLogo(ImageView canvas, const CameraFrameInstruction& instruction) const;
};

// Burned-in captions of one plan (captions subsystem).
class CaptionRenderer {
public:
    virtual ~CaptionRenderer() = default;
    virtual std::optional<QString> text(double time) const = 0;
    virtual void burn(ImageView frame, double time) const = 0;
    // The caption block shown at `time`, for the keystroke overlay to keep clear of.
    virtual std::optional<QRectF> overlay(double time) const = 0;
};

// Per-track processing of the audio mix (audio engine); absent means unity.
class AudioMixProcessor {
public:
    virtual ~AudioMixProcessor() = default;
    // Processes interleaved stereo frames of track `trackId` starting at
    // output sample `start`, in place.
    virtual void process(int trackId, int64_t start, float* samples, int64_t frames) const = 0;
};

// The later subsystems the media engine calls, installed once at start-up
// (main.cpp); every default does nothing.
struct MediaServices {
    std::shared_ptr<const CanvasLayers> canvas = std::make_shared<CanvasLayers>();
    // Captions (subsystem 20): the renderer of a plan's burned-in captions.
    std::function<std::shared_ptr<const CaptionRenderer>(const EditingProject&, const QString& language,
                                                         const CursorTiming&, QSize renderSize)>
        captions;
    // Voiceover (subsystem 24): whether the project has words to caption.
    std::function<bool(const EditingProject&)> hasCaptionWords;
    // Audio engine (subsystem 16): filler-word cuts applied to a plan's
    // composition built from `source`, and the processing of its mix.
    std::function<void(Composition&, const MediaAsset& source, const EditingProject&, const QList<EditorVideo::Segment>&,
                       std::optional<int> musicTrack)>
        applyFillerCuts;
    std::shared_ptr<const AudioMixProcessor> audioMix;
    // The movie with every edited audio track replaced by its cached render
    // and the music looped under it; the music track's id.
    std::function<std::pair<MediaAsset, std::optional<int>>(const MediaAsset& movie, const EditingProject&,
                                                            std::stop_token)>
        renderedAsset;
    // The mix of a plan's audio (volumes, ducking, crossfades at seams),
    // handed to its audio reader; none when nothing needs mixing.
    std::function<std::shared_ptr<const AudioMixProcessor>(const EditorVideo::RenderPlan&, const EditingProject&,
                                                           std::optional<int> musicTrack)>
        planAudioMix;
    // The plan whose only audio track is the mixed, mastered, cached sound
    // (export, and the preview of a project with audio edits).
    std::function<EditorVideo::RenderPlan(const EditorVideo::RenderPlan&, std::shared_ptr<const AudioMixProcessor> mix,
                                          const EditingProject&, const QString& movie, std::stop_token)>
        masteredPlan;

    static std::shared_ptr<const MediaServices> current();
    static void install(MediaServices services);
};

} // namespace vido
