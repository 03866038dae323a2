#include "render/effects/FrameEffects.h"

#include "model/AutoZoom.h"
#include "model/EditingProject.h"
#include "render/effects/AnnotationRenderer.h"
#include "render/effects/KeyboardOverlay.h"
#include "render/motion/LoupeShadow.h"
#include "render/motion/PointerTrajectoryCache.h"
#include "render/raster/CursorImage.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

bool isLoupe(const ZoomSegment& zoom) { return zoom.resolvedStyle() == ZoomSegment::Style::loupe; }

bool near(double a, double b) { return std::abs(a - b) <= 0.001; }

bool isClickZoom(const ZoomSegment& zoom, const QList<ZoomSegment>& reference)
{
    if (zoom.source)
        return *zoom.source == QStringLiteral("click");
    return std::any_of(reference.cbegin(), reference.cend(), [&](const ZoomSegment& r) {
        return near(r.start, zoom.start) && near(r.x, zoom.x) && near(r.y, zoom.y);
    });
}

bool insideCrop(const SourceCrop& crop, double x, double y) { return crop.mapPoint({x, y}, false).has_value(); }

// Shortens and re-aims an automatic click zoom at the clicks the crop
// keeps; false when it keeps none.
bool refit(ZoomSegment& zoom, const QList<RecordedClick>& clicks, const SourceCrop& crop)
{
    const double end = zoom.start + zoom.duration;
    QList<RecordedClick> inside;
    qsizetype inWindow = 0;
    for (const RecordedClick& click : clicks) {
        if (!(zoom.start - 1e-6 <= click.seconds && click.seconds < end))
            continue;
        ++inWindow;
        if (insideCrop(crop, click.x, click.y))
            inside.append(click);
    }
    if (inside.isEmpty())
        return false;
    if (inside.size() == inWindow)
        return true;
    const auto [earliest, latest] = std::minmax_element(
        inside.cbegin(), inside.cend(), [](const RecordedClick& a, const RecordedClick& b) { return a.seconds < b.seconds; });
    const auto [left, right] = std::minmax_element(
        inside.cbegin(), inside.cend(), [](const RecordedClick& a, const RecordedClick& b) { return a.x < b.x; });
    const auto [top, bottom] = std::minmax_element(
        inside.cbegin(), inside.cend(), [](const RecordedClick& a, const RecordedClick& b) { return a.y < b.y; });
    zoom.start = std::max(zoom.start, earliest->seconds - 0.18);
    zoom.duration = std::min(std::max(zoom.start + 1.2, latest->seconds + 0.85), end) - zoom.start;
    zoom.x = (left->x + right->x) / 2;
    zoom.y = (top->y + bottom->y) / 2;
    return true;
}

} // namespace

QList<ZoomSegment> FrameEffects::zoomList(const EditingProject& project)
{
    if (!project.sourceCrop)
        return project.zooms;
    const SourceCrop& crop = *project.sourceCrop;
    const bool anyWithoutSource = std::any_of(project.zooms.cbegin(), project.zooms.cend(),
                                              [](const ZoomSegment& zoom) { return !zoom.source; });
    const QList<ZoomSegment> reference = anyWithoutSource ? AutoZoom::clickSegments(project.clicks)
                                                          : QList<ZoomSegment>();
    QList<ZoomSegment> result;
    for (ZoomSegment zoom : project.zooms)
        if (!isClickZoom(zoom, reference) || refit(zoom, project.clicks, crop))
            result.append(zoom);
    return result;
}

FrameEffects::Sprites FrameEffects::sprites(const QMap<QString, CursorSprite>& cursors)
{
    Sprites result;
    for (auto it = cursors.cbegin(); it != cursors.cend(); ++it) {
        const CursorSprite& geometry = it.value();
        if (!(geometry.width > 0) || !(geometry.height > 0) || !geometry.png)
            continue;
        std::optional<Image> decoded = decodeCursorImage(*geometry.png);
        if (!decoded)
            continue;
        result.insert(it.key(), std::make_shared<const Sprite>(Sprite{std::move(*decoded), geometry}));
    }
    return result;
}

FrameEffects::FrameEffects(const EditingProject& project, const std::optional<CursorTiming>& timingMap,
                           const QHash<QString, KeyboardPolicy::Layout>& layouts)
    : annotations(AnnotationRenderer::create(project, timingMap))
    , sourceCrop(project.sourceCrop)
    , style(project.pointerStyle)
    , timing(timingMap)
{
    const QList<ZoomSegment> zooms = project.zoomEnabled ? zoomList(project) : QList<ZoomSegment>();
    zoomInOutputTime = timing
        && (sourceCrop || std::any_of(zooms.cbegin(), zooms.cend(), [](const ZoomSegment& zoom) {
               return zoom.source == QStringLiteral("keyboard") || isLoupe(zoom);
           }));
    hasZooms = std::any_of(zooms.cbegin(), zooms.cend(),
                           [](const ZoomSegment& zoom) { return zoom.enabled && zoom.duration > 0; });

    for (const CoverRegion& cover : project.covers.value_or(QList<CoverRegion>()))
        covers.append(MovingCover(cover));
    std::stable_partition(covers.begin(), covers.end(), [](const MovingCover& cover) {
        return cover.region().style.value_or(CoverRegion::Style::solid) != CoverRegion::Style::solid;
    });

    pointer = PointerTrajectoryCache::shared().trajectory(project.pointer.value_or(QList<PointerSample>()),
                                                          project.clicks, style ? style->effectiveSmoothing() : 0);

    QList<TypingFocus> focus;
    if (project.input && project.input->focusSamples)
        for (const TypingFocus& sample : *project.input->focusSamples)
            if (!sample.isProtected.value_or(false))
                focus.append(sample);

    QList<ZoomSegment> cameraZooms;
    ZoomCamera::SourceTimeAtOutput sourceTime;
    if (zoomInOutputTime) {
        for (const ZoomSegment& zoom : zooms) {
            const auto start = timing->outputTime(zoom.start, true);
            const auto end = timing->outputTime(zoom.start + zoom.duration, true);
            if (start && end && *start < *end) {
                ZoomSegment moved = zoom;
                moved.start = *start;
                moved.duration = *end - *start;
                cameraZooms.append(moved);
            }
        }
        QList<TypingFocus> movedFocus;
        for (TypingFocus sample : focus)
            if (const auto at = timing->outputTime(sample.seconds, false)) {
                sample.seconds = *at;
                movedFocus.append(sample);
            }
        focus = movedFocus;
        sourceTime = [map = *timing](double output) { return map.sourceTime(output); };
    } else {
        cameraZooms = zooms;
    }
    for (const ZoomSegment& zoom : cameraZooms)
        if (zoom.enabled && isLoupe(zoom))
            loupeSegments.append(zoom);
    std::stable_sort(loupeSegments.begin(), loupeSegments.end(),
                     [](const ZoomSegment& a, const ZoomSegment& b) { return a.start < b.start; });
    zoomCamera = ZoomCamera(cameraZooms, pointer, focus, sourceTime, sourceCrop);
    if (!loupeSegments.isEmpty())
        LoupeShadow::stamps();

    keyboard = KeyboardOverlay::create(project, timing, layouts);

    if (timing) {
        QList<RecordedClick> visible;
        for (const RecordedClick& click : project.clicks)
            if (!sourceCrop || insideCrop(*sourceCrop, click.x, click.y))
                visible.append(click);
        clicks = timing->outputClicks(visible);

        const double s0 = timing->sourceTime(0);
        loopStartPointer = pointer.sample(s0);
        const QList<PointerSample> samples = project.pointer.value_or(QList<PointerSample>());
        if (!loopStartPointer && !samples.isEmpty()) {
            const PointerSample& first = samples.first();
            if (first.visible && s0 <= first.seconds && first.seconds - s0 < 0.2)
                loopStartPointer = first;
        }
        loopStartPose = zoomCamera.pose(zoomInOutputTime ? 0 : s0);
    } else {
        loopStartPose = zoomCamera.pose(0);
    }

    if (project.input)
        cursors = sprites(project.input->cursors);
}

bool FrameEffects::needsRendering() const
{
    return sourceCrop || hasZooms || !covers.isEmpty() || style || keyboard || annotations->hasAnnotations();
}

QRectF FrameEffects::cropRect(const QRectF& extent) const
{
    return sourceCrop ? sourceCrop->rect(extent) : extent;
}

std::optional<QPointF> FrameEffects::cropPoint(const QPointF& point, bool clamped) const
{
    if (!sourceCrop)
        return point;
    return sourceCrop->mapPoint(point, clamped);
}

QPointF FrameEffects::imagePoint(const QPointF& normalized, const QRectF& rect)
{
    return {rect.left() + normalized.x() * rect.width(), rect.top() + (1 - normalized.y()) * rect.height()};
}

} // namespace vido
