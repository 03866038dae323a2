#pragma once

#include "base/Image.h"
#include "camera/types/CameraPlacement.h"
#include "camera/types/SmartCameraPath.h"
#include "camera/types/VideoFraming.h"
#include "composition/EditorVideo.h"
#include "render/timing/CursorTiming.h"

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
class CameraMatteSequence;
class CameraTimeline;
class FrameEffects;
struct FrameScene;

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
    virtual QRectF screenRect(const QRectF& area, const VideoFraming& framing) const;
    // The rendered screen placed into `rect`.
    virtual void placeScreen(ImageView canvas, ConstImageView screen, const QRectF& rect,
                             const VideoFraming& framing) const;
    // Where placeScreen of an opaque screen of `screen` pixels into `rect`
    // only copies it: the canvas pixels (rows downwards) it fills, all inside
    // the canvas, so the screen can be rendered straight into them after
    // drawScreenShadow. Nothing when placing it changes pixels (a device
    // body, rounded corners, a fractional edge).
    virtual std::optional<QRect> copiedScreen(QSize canvas, const QRectF& rect, QSize screen,
                                              const VideoFraming& framing) const;
    // What placeScreen draws under such a screen.
    virtual void drawScreenShadow(ImageView canvas, const QRectF& rect, QSize screen,
                                  const VideoFraming& framing) const;
    virtual void drawLogo(ImageView canvas, const CameraFrameInstruction& instruction) const;
    // Where the instruction's camera shows at `compositionTime` on a canvas of
    // `canvas`, as a frame places it before the pointer is known; a change of
    // layout gives the morphed rectangle, or both layouts' union. None when
    // no camera shows.
    virtual std::optional<QRectF> cameraRect(const CameraFrameInstruction& instruction, QSizeF canvas,
                                             double compositionTime) const;
    // The backdrop, the screen and the camera of a frame, under its
    // overlays. Returns the rectangles the keystroke overlay keeps clear of.
    // The default draws the backdrop and the screen fitted into the padded
    // canvas, without a camera.
    virtual QList<QRectF> drawScene(ImageView canvas, const FrameScene& scene) const;
};

// Burned-in captions of one plan (captions subsystem). Called from several
// render threads at once.
class CaptionBurner {
public:
    virtual ~CaptionBurner() = default;
    virtual std::optional<QString> text(double time) const = 0;
    // Draws the caption shown at `time` over the frame (the whole canvas).
    virtual void composite(ImageView frame, double time) const = 0;
    // The caption block shown at `time`, for the keystroke overlay to keep clear of.
    virtual std::optional<QRectF> overlay(double time) const = 0;
    // Changes whenever the caption band or the cue times do.
    virtual QString layoutSignature() const = 0;
    // The same captions laid out for a canvas of `size` (the preview draws
    // at the stage's size, smaller than the plan's).
    virtual std::shared_ptr<const CaptionBurner> resized(QSize size) const = 0;
};

// Per-track processing of the audio mix (audio engine); absent means unity.
class AudioMixProcessor {
public:
    virtual ~AudioMixProcessor() = default;
    // Processes interleaved stereo frames of track `trackId` starting at
    // output sample `start`, in place.
    virtual void process(int trackId, int64_t start, float* samples, int64_t frames) const = 0;
};

// What an audio mix is built for.
struct AudioMixRequest {
    const EditingProject* project = nullptr;
    // The output timeline of a render plan: its segments, filler-word seams
    // and voiceover ducking count; else the source timeline as it plays.
    bool rendered = false;
    // The per-track settings of older projects; off once the audio is
    // rendered from them, so they do not act twice.
    bool legacySettings = true;
    std::optional<int> musicTrack = {};
    QList<EditorVideo::Segment> segments = {};
    std::optional<int> clickTrack = {};
    QSet<int> voiceoverTracks = {};
};

// A person mask of the camera footage (camera subsystem).
struct CameraMaskRequest {
    QString key;       // changes with the camera files and the matte settings
    QString directory; // the cache folder beside the movie
    CameraMatte settings = {}; // only the quality changes the masks
};

using Progress = std::function<void(double)>;

// The later subsystems the media engine calls, installed once at start-up
// (main.cpp); every default does nothing.
struct MediaServices {
    std::shared_ptr<const CanvasLayers> canvas = std::make_shared<CanvasLayers>();
    // Captions (subsystem 20): the renderer of a plan's burned-in captions.
    std::function<std::shared_ptr<const CaptionBurner>(const EditingProject&, const QString& language,
                                                         const CursorTiming&, QSize renderSize)>
        captions;
    // Voiceover (subsystem 24): whether the project has words to caption.
    std::function<bool(const EditingProject&)> hasCaptionWords;
    // The edited sound (audio engine), read alike by the preview, the movie
    // export and the audio-file export. Each may block and is called off the
    // main thread; unset, the recording plays as it is.
    struct EditedAudio {
        // The movie with every edited audio track replaced by its cached
        // render and the music looped under it (throws the German music
        // error), and the music track's id. `bypass`: no render, music only.
        std::function<std::pair<MediaAsset, std::optional<int>>(const MediaAsset& movie, const QString& url,
                                                                const EditingProject&,
                                                                const std::optional<QString>& solo, const Progress&,
                                                                bool bypass, std::stop_token)>
            renderedAsset;
        // Whether a render the preview needs is not in the cache yet.
        std::function<bool(const QString& url, const EditingProject&, int audioTracks,
                           const std::optional<QString>& solo)>
            hasMissingRenders;
        // A plan's composition built from `source` with each recording track
        // split into two copies that crossfade at the filler-word seams.
        std::function<void(Composition&, const MediaAsset& source, const EditingProject&,
                           const QList<EditorVideo::Segment>&, std::optional<int> musicTrack)>
            splitAtSeams;
        // Volumes, ducking and crossfades of an asset's tracks; none when
        // nothing needs mixing. One reader at a time plays it.
        std::function<std::shared_ptr<const AudioMixProcessor>(const MediaAsset&, const AudioMixRequest&)> audioMix;
        // The plan whose only audio track is the mixed, mastered, cached sound.
        std::function<EditorVideo::RenderPlan(const EditorVideo::RenderPlan&,
                                              std::shared_ptr<const AudioMixProcessor> mix, const EditingProject&,
                                              const QString& url, const std::optional<QString>& solo,
                                              std::stop_token)>
            masteredPlan;
        // Whether the asset's sound is a master whose loudness target was out of reach.
        std::function<bool(const MediaAsset&)> isLevelLimited;
    } audio;
    // The movie export's services.
    std::shared_ptr<const ExportServices> exports;

    // The preview player's services; each may block and is called off the
    // main thread. Unset: nothing is added or processed.
    struct Preview {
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
        // Camera: a new live matte for a compositor, used while a cut-out or
        // replaced background shows and no mask cache is loaded.
        std::function<std::shared_ptr<CameraMatteSequence>()> matteSequence;
    } preview;

    // Camera: the layout over the output time of a plan whose camera needs
    // the advanced renderer, built once per preview or export plan; `timing`
    // maps the project's times to the composition's. May block; stops early
    // when asked.
    std::function<std::shared_ptr<const CameraTimeline>(
        const EditingProject&, const FrameEffects& effects, const VideoFraming& framing, const CursorTiming& timing,
        QSize renderSize, QSizeF sourceSize, double step,
        const std::shared_ptr<const CameraMaskCache>&, const std::shared_ptr<const CaptionBurner>& captions,
        std::stop_token)>
        cameraTimeline;
    // Camera: where the avoiding camera of a timeline moves, in source seconds.
    std::function<QList<SmartCameraPath::Marker>(const CameraTimeline&)> avoidanceMarkers;

    static std::shared_ptr<const MediaServices> current();
    static void install(MediaServices services);
};

} // namespace vido
