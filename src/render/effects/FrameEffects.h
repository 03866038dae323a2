#pragma once

#include "base/Image.h"
#include "input/KeyboardPolicy.h"
#include "input/types/InputRecording.h"
#include "model/types/PointerSample.h"
#include "model/types/PointerStyle.h"
#include "model/types/ZoomSegment.h"
#include "render/timing/CursorTiming.h"
#include "render/motion/LoupeGeometry.h"
#include "render/effects/MovingCover.h"
#include "render/raster/PlacedImage.h"
#include "render/motion/PointerTrajectory.h"
#include "render/motion/ZoomCamera.h"
#include "render/types/SourceCrop.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <memory>
#include <optional>

namespace vido {

class AnnotationRenderer;
class KeyboardOverlay;
struct EditingProject;

// The moment of one frame: its output time (absent for still frames), its
// source time and the output's frame duration in seconds.
struct FrameTime {
    std::optional<double> output;
    double source = 0;
    double frameDuration = 1.0 / 30;
};

// Everything one project needs to turn a recorded screen frame into its
// finished output frame, gathered once per render plan. Immutable once
// built: any number of threads may render frames from it at once.
class FrameEffects {
public:
    struct Sprite {
        Image image;
        CursorSprite geometry;
    };
    using Sprites = QHash<QString, std::shared_ptr<const Sprite>>;

    struct Lens {
        LoupeGeometry geometry;
        LoupeOptions options;
        double opacity = 0;
    };

    struct ActiveClick {
        RecordedClick click;
        double age = 0;
    };

    struct Rendered {
        Image image;
        // In image space of the frame rectangle (y upwards).
        std::optional<QRectF> loupeBounds;
    };

    // Without a time map (preview, still frames) everything that needs output
    // time stays off.
    FrameEffects(const EditingProject& project, const std::optional<CursorTiming>& timing,
                 const QHash<QString, KeyboardPolicy::Layout>& layouts);

    // The project's zooms; with a crop, automatic click zooms refitted to the
    // clicks that stay visible.
    static QList<ZoomSegment> zoomList(const EditingProject& project);
    // Cursor images that decode; the others are left out.
    static Sprites sprites(const QMap<QString, CursorSprite>& cursors);
    bool needsRendering() const;

    QRectF cropRect(const QRectF& extent) const;
    std::optional<QPointF> cropPoint(const QPointF& point, bool clamped) const;
    // A normalised top-down point placed in a rectangle of image space.
    static QPointF imagePoint(const QPointF& normalized, const QRectF& rect);

    // Frame state. Rectangles are in image space (y upwards).
    ZoomCamera::Pose pose(const FrameTime& time) const;
    std::optional<double> loopProgress(std::optional<double> output, double frameDuration) const;
    std::optional<PointerSample> pointerSample(const FrameTime& time) const;
    std::optional<ActiveClick> activeClick(std::optional<double> output, const PointerStyle& style,
                                           double source) const;
    bool isPointerIdle(const PointerSample& sample, double source) const;
    std::optional<Lens> lens(const FrameTime& time, const QRectF& frame) const;
    std::optional<QPointF> pointerLocation(const FrameTime& time, const QRectF& frame) const;

    // Covers drawn in place on a whole recorded frame.
    static void applyCovers(const QList<MovingCover>& covers, ImageView image, double source);
    // The click animation centred on `point` (pixels of `image`, y downwards),
    // clipped to `clip`; `height` is the reference height in pixels.
    static void drawClick(bool right, const PointerStyle& style, ImageView image, double age, QPointF point,
                          const QRect& clip, double height);

    // The pointer's sprite with its hot spot on `point` (pixels, y downwards),
    // `scale` pixels per point.
    PlacedImage cursorImage(const PointerSample& sample, QPointF point, double scale) const;

    // The finished frame at `scale` output pixels per frame pixel: the frame
    // rectangle's size times the scale, rounded.
    Rendered render(ConstImageView frame, const FrameTime& time, double scale) const;
    // The size render makes (empty for an empty frame).
    QSize renderedSize(ConstImageView frame, double scale) const;
    // The finished frame drawn into `destination`, a view of renderedSize
    // whose pixels are overwritten, none read; returns the loupe bounds.
    std::optional<QRectF> renderInto(ConstImageView frame, const FrameTime& time, double scale,
                                     ImageView destination) const;
    Image renderImage(ConstImageView frame, const FrameTime& time, double scale) const;

    std::shared_ptr<const AnnotationRenderer> annotations;
    ZoomCamera zoomCamera;
    bool hasZooms = false;
    std::optional<SourceCrop> sourceCrop;
    QList<ZoomSegment> loupeSegments;
    // Blur and pixel covers first, solid ones last.
    QList<MovingCover> covers;
    PointerTrajectory pointer;
    std::optional<PointerStyle> style;
    std::optional<CursorTiming> timing;
    bool zoomInOutputTime = false;
    // Drawn by the compositors, not by render.
    std::shared_ptr<const KeyboardOverlay> keyboard;
    QList<OutputClick> clicks;
    std::optional<PointerSample> loopStartPointer;
    ZoomCamera::Pose loopStartPose;
    Sprites cursors;

private:
    struct PointerPass;
    std::optional<QPointF> pointerPoint(const FrameTime& time, const QTransform& placement) const;
    void drawPointer(const PointerPass& pass, ImageView image) const;
    double sourceAtOutput(double output) const;
    // Where a window of the loop starts, output time.
    std::optional<double> loopWindowStart(double frameDuration) const;
};

// Sub-frame samples for a pointer smear of `length` output pixels: 1 below 2
// pixels, else one per 2 pixels, 2 … 16.
int cursorBlurSampleCount(double length);

} // namespace vido
