#pragma once

#include "base/Image.h"
#include "composition/EditorVideo.h"
#include "composition/GainRamp.h"
#include "camera/types/CameraRecords.h"
#include "render/timing/CursorTiming.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QSize>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <utility>

namespace vido {

struct EditingProject;
struct BackgroundMusic;
class Composition;
struct ExportServices;
struct MediaAsset;
struct CameraFrameInstruction;
class CameraMaskCache;
class CameraTimeline;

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

// The sound of a preview item: gain ramps by composition track id.
using PreviewAudioMix = QHash<int, QList<GainRamp>>;

// What a preview item's audio mix is built from.
struct AudioMixRequest {
    const EditingProject* project = nullptr;
    bool rendered = false; // output timeline of a render plan, not the source
    std::optional<int> musicTrack = {};
    QList<EditorVideo::Segment> segments = {};
    std::optional<int> clickTrack = {};
    QSet<int> voiceoverTracks = {};
};

// A person mask of the camera footage (camera subsystem).
struct CameraMaskRequest {
    QString key;       // changes with the camera files and the matte settings
    QString directory; // the cache folder beside the movie
};

using Progress = std::function<void(double)>;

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
    // The movie export's services.
    std::shared_ptr<const ExportServices> exports;

    // The preview player's services; each may block and is called off the
    // main thread. Unset: nothing is added or processed.
    struct Preview {
        // Audio engine: the asset with the music on an extra track and that
        // track's id. Throws the German music error.
        std::function<std::pair<MediaAsset, std::optional<int>>(const MediaAsset&, const QString& movie,
                                                                const BackgroundMusic&)>
            insertMusic;
        std::function<PreviewAudioMix(const MediaAsset&, const AudioMixRequest&)> makeAudioMix;
        // The asset with its audio rendered from the project's audio edits
        // (and music), and the music track's id.
        std::function<std::pair<MediaAsset, std::optional<int>>(const MediaAsset&, const QString& url,
                                                                const EditingProject&, bool bypass,
                                                                const std::optional<QString>& solo, Progress,
                                                                std::stop_token)>
            prepareEditedAudioSource;
        std::function<bool(const QString& url, const EditingProject&, int trackCount,
                           const std::optional<QString>& solo)>
            renderedAudioMissing;
        // A plan whose asset carries the cached master mixdown.
        std::function<std::optional<EditorVideo::RenderPlan>(const EditorVideo::RenderPlan&, const PreviewAudioMix&,
                                                             const EditingProject&, const QString& url,
                                                             const std::optional<QString>& solo, std::stop_token)>
            mixedPlan;
        // Voiceover: puts the clips into the plan's composition; their track ids.
        std::function<QSet<int>(EditorVideo::RenderPlan&, const EditingProject&, const QString& url, bool bypass,
                                const std::optional<QString>& solo, Progress, std::stop_token)>
            insertVoiceovers;
        // Camera: the person-mask request for a camera and movie (none: no
        // mask needed), the mask itself, and clearing its cache folder
        // (throws the German reason).
        std::function<std::optional<CameraMaskRequest>(const CameraPlacement&, const QString& movie)> maskRequest;
        std::function<std::shared_ptr<const CameraMaskCache>(const MediaAsset&, const CameraMaskRequest&,
                                                             Progress, std::stop_token)>
            maskCache;
        std::function<void(const QString& directory)> clearMaskCache;
        std::function<std::shared_ptr<const CameraTimeline>(const EditingProject&, QSize renderSize,
                                                            QSizeF sourceSize, double frameDuration,
                                                            double duration,
                                                            const std::shared_ptr<const CameraMaskCache>&)>
            makeCameraTimeline;
    } preview;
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
