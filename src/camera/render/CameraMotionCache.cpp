#include "camera/render/CameraMotionCache.h"

#include "base/JsonError.h"
#include "base/JsonWriter.h"
#include "base/ParallelRows.h"
#include "base/Sha256.h"
#include "camera/render/CameraBubble.h"
#include "camera/render/SmartCameraDecision.h"
#include "camera/render/VideoCanvas.h"
#include "composition/MediaServices.h"
#include "composition/PlainFrameLayout.h"
#include "export/types/SafeZones.h"
#include "model/EditingProject.h"
#include "render/effects/FrameEffects.h"
#include "render/effects/KeyboardOverlay.h"

#include <QCache>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>

namespace vido::CameraMotionCache {

namespace {

using Layout = CameraPlacement::Layout;
using SmartCameraDecision::Obstacles;

constexpr int maximumSamples = 220'000;

// Paths by key, 32 MiB of points at most, for the whole process.
class Store {
public:
    static Store& shared()
    {
        static Store store;
        return store;
    }
    std::optional<SmartCameraPath> find(const QString& key)
    {
        const std::lock_guard lock(mutex_);
        if (const SmartCameraPath* stored = values_.object(key))
            return *stored;
        return std::nullopt;
    }
    void insert(const QString& key, const SmartCameraPath& path)
    {
        const std::lock_guard lock(mutex_);
        values_.insert(key, new SmartCameraPath(path), 16 * std::max<qsizetype>(path.points.size(), 1));
    }

private:
    Store()
        : values_(32 * 1024 * 1024)
    {
    }
    std::mutex mutex_;
    QCache<QString, SmartCameraPath> values_;
};

QString number(double value) { return QString::number(value, 'g', 17); }

// What the path depends on: no cursor images, pointer moves, framing
// pictures, virtual backdrop or transcript words (captions enter by their
// layout key).
EditingProject trimmed(EditingProject project)
{
    if (project.input) {
        project.input->cursors.clear();
        QList<RecordedInputEvent> keys;
        for (const RecordedInputEvent& event : project.input->events)
            if (event.kind == RecordedInputEvent::Kind::keyDown)
                keys.append(event);
        project.input->events = keys;
    }
    if (project.framing) {
        project.framing->image.reset();
        project.framing->logo.reset();
    }
    if (project.camera)
        project.camera->virtualBackdrop.reset();
    project.transcript.reset();
    return project;
}

// Where the recorded screen lands on the canvas: x ↦ sx·x + tx, y likewise.
struct Placement {
    double sx = 1, sy = 1, tx = 0, ty = 0;
    QPointF map(const QPointF& p) const { return {sx * p.x() + tx, sy * p.y() + ty}; }
    QRectF map(const QRectF& r) const { return {map(r.topLeft()), QSizeF(sx * r.width(), sy * r.height())}; }
};

QRectF square(const QPointF& centre, double half) { return {centre.x() - half, centre.y() - half, 2 * half, 2 * half}; }

// Everything one sample's obstacles are gathered from.
struct Sampling {
    const Request& r;
    Layout target;
    QRectF crop;
    QRectF display;
    Placement place;
    double m = 0;
    QList<TypingFocus> focus;
    QList<QRectF> strips;
    std::optional<PointerStyle> spotlight;

    void sample(Obstacles& out, int k, qsizetype& focusAt) const
    {
        const double t = k * r.step;
        const double s = r.timing.sourceTime(t);
        const bool active = r.camera.layoutAt(s) == target;
        out.beginSample(active);
        if (!active)
            return;
        const FrameTime time{t, s, r.step};
        const FrameEffects& e = r.effects;
        if (const auto pointer = e.pointerLocation(time, crop))
            out.add(square(place.map(*pointer), 0.06 * m));
        const ZoomCamera::Pose pose = e.pose(time);
        const QTransform zoom = pose.transform(crop);
        const auto onCanvas = [&](const QPointF& normalized) {
            return place.map(zoom.map(FrameEffects::imagePoint(normalized, crop)));
        };
        if (const auto lens = e.lens(time, crop))
            out.add(place.map(lens->geometry.bounds));
        else if (pose.zoom > 1.01)
            out.add(square(onCanvas({pose.x, pose.y}), 0.085 * m));
        if (e.keyboard)
            if (const auto frame = e.keyboard->frame(t, r.canvas))
                out.add(*frame);
        while (focusAt + 1 < focus.size() && !(focus[focusAt + 1].seconds > s))
            ++focusAt;
        if (focusAt >= 0 && focusAt < focus.size()) {
            const TypingFocus& f = focus[focusAt];
            if (s - f.seconds >= 0 && s - f.seconds <= 0.24)
                if (const auto point = e.cropPoint({f.x, f.y}, false)) {
                    const double halfWidth = std::max(0.025 * m, f.width * display.width() * pose.zoom * 0.5);
                    const QPointF c = onCanvas(*point);
                    const double halfHeight = 0.035 * m;
                    out.add({c.x() - halfWidth, c.y() - halfHeight, 2 * halfWidth, 2 * halfHeight});
                }
        }
        if (spotlight)
            if (const auto click = e.activeClick(t, *spotlight, s))
                if (const auto point = e.cropPoint({click->click.x, click->click.y}, false)) {
                    const double size = std::clamp(spotlight->clickSize.value_or(spotlight->size), 0.5, 3.0);
                    out.add(square(onCanvas(*point),
                                   size * std::min(display.width(), display.height()) * 7 / 108));
                }
        if (r.captions)
            if (const auto caption = r.captions->overlay(t))
                out.add(*caption);
        for (const QRectF& strip : strips)
            out.add(strip);
    }
};

// `rect` moved inside `bounds`; one larger than them sits at their minimum.
QRectF keptInside(QRectF rect, const QRectF& bounds)
{
    rect.moveLeft(std::min(std::max(bounds.left(), bounds.right() - rect.width()), std::max(rect.left(), bounds.left())));
    rect.moveTop(std::min(std::max(bounds.top(), bounds.bottom() - rect.height()), std::max(rect.top(), bounds.top())));
    return rect;
}

} // namespace

std::optional<QString> key(const Request& r)
{
    QByteArray bytes;
    try {
        json::Writer writer;
        trimmed(r.project).toJson(writer);
        bytes = writer.takeBytes();
    } catch (const json::EncodingError&) {
        return std::nullopt;
    }
    return QStringList{sha256Hex(bytes),
                       number(r.canvas.width()) + ',' + number(r.canvas.height()),
                       number(r.sourceSize.width()) + ',' + number(r.sourceSize.height()),
                       number(r.step),
                       number(r.timing.start()),
                       number(r.timing.duration()),
                       r.cutout ? "true" : "false",
                       r.captions ? r.captions->layoutSignature() : QString()}
        .join('|');
}

std::optional<SmartCameraPath> path(const Request& r, std::stop_token stop)
{
    const CameraPlacement& camera = r.camera;
    if (camera.effectiveSmartFraming() != CameraPlacement::SmartFraming::avoid || !(r.timing.duration() > 0)
        || !(r.step > 0))
        return std::nullopt;
    const double samples = std::ceil(r.timing.duration() / r.step);
    if (samples > maximumSamples)
        return std::nullopt;
    const int n = int(samples);
    const Layout target = r.cutout ? Layout::cutout : Layout::pictureInPicture;
    const bool used = camera.layoutAt(r.timing.sourceTime(0)) == target
        || (camera.scenes && std::any_of(camera.scenes->begin(), camera.scenes->end(),
                                         [&](const CameraScene& scene) { return scene.layout == target; }));
    if (!used)
        return std::nullopt;

    const std::optional<QString> cacheKey = key(r);
    if (cacheKey)
        if (auto stored = Store::shared().find(*cacheKey))
            return stored;

    const QRectF& canvas = r.canvas;
    const CameraAnchor home = r.cutout ? camera.cutoutAnchor() : camera.anchor;
    const double m = std::min(canvas.width(), canvas.height());
    const double margin = 0.04 * m;

    QRectF bounds = canvas;
    QList<QRectF> strips;
    if (canvas.height() > 0 && SafeZones::isPortraitAspect(canvas.width() / canvas.height())) {
        const SafeZones::Insets insets = SafeZones::combinedInsets(canvas, SafeZones::defaultMargin);
        strips = insets.zoneRects(canvas);
        const double inset = margin + 0.5;
        bounds = insets.safeRect(canvas).adjusted(inset, inset, -inset, -inset);
    }

    QList<SmartCameraDecision::Candidate> candidates;
    for (const auto& anchorCase : EnumStrings<CameraAnchor>::cases) {
        CameraPlacement placed = camera;
        placed.anchor = anchorCase.value;
        QRectF rect = CameraBubble::rect(placed, std::nullopt, std::nullopt, canvas);
        if (r.cutout && anchorCase.value == home && camera.cutout
            && camera.cutout->position == CameraPlacement::CutoutStyle::Position::custom) {
            const double x = std::min(std::max(camera.cutout->x * canvas.width() - rect.width() / 2, canvas.left()),
                                      canvas.right() - rect.width());
            const double y = std::min(std::max(camera.cutout->y * canvas.height() - rect.height() / 2, canvas.top()),
                                      canvas.bottom() - rect.height());
            rect.moveTo(x, y);
        }
        candidates.append({anchorCase.value, keptInside(rect, bounds)});
    }

    Sampling sampling{r, target, {}, {}, {}, m, {}, strips, {}};
    sampling.crop = r.effects.cropRect(QRectF(QPointF(0, 0), r.sourceSize));
    const QRectF area = VideoCanvas::screenRect(r.framing.device,
                                                PlainFrameLayout::contentRect(canvas, r.framing.padding));
    sampling.display = PlainFrameLayout::aspectFit(sampling.crop.size(), area);
    if (sampling.crop.width() > 0 && sampling.crop.height() > 0) {
        Placement& p = sampling.place;
        p.sx = sampling.display.width() / sampling.crop.width();
        p.sy = sampling.display.height() / sampling.crop.height();
        p.tx = sampling.display.left() - p.sx * sampling.crop.left();
        p.ty = sampling.display.top() - p.sy * sampling.crop.top();
    }
    if (r.project.input && r.project.input->focusSamples)
        for (const TypingFocus& f : *r.project.input->focusSamples)
            if (!f.isProtected.value_or(false))
                sampling.focus.append(f);
    std::stable_sort(sampling.focus.begin(), sampling.focus.end(),
                     [](const TypingFocus& a, const TypingFocus& b) { return a.seconds < b.seconds; });
    if (const auto& style = r.effects.style)
        if (style->pulse && style->visible && style->clickStyle == PointerStyle::ClickStyle::spotlight)
            sampling.spotlight = style;

    // Bands of samples in parallel, joined in time order.
    std::mutex joined;
    std::map<int, Obstacles> bands;
    std::atomic<bool> stopped = false;
    parallelRows(
        n,
        [&](int begin, int end) {
            Obstacles band;
            const double first = r.timing.sourceTime(begin * r.step);
            qsizetype focusAt = std::upper_bound(sampling.focus.begin(), sampling.focus.end(), first,
                                                 [](double s, const TypingFocus& f) { return s < f.seconds; })
                - sampling.focus.begin() - 1;
            for (int k = begin; k < end; ++k) {
                if ((k & 255) == 0 && stop.stop_requested()) {
                    stopped = true;
                    return;
                }
                sampling.sample(band, k, focusAt);
            }
            const std::lock_guard lock(joined);
            bands.emplace(begin, std::move(band));
        },
        512);
    if (stopped || stop.stop_requested())
        return std::nullopt;
    Obstacles obstacles;
    for (const auto& [begin, band] : bands)
        obstacles.append(band);

    QList<SmartCameraDecision::Override> overrides;
    for (const CameraPlacement::AvoidanceOverride& o : camera.avoidanceOverrides.value_or(QList<CameraPlacement::AvoidanceOverride>())) {
        const std::optional<double> t = r.timing.outputTime(o.time, false);
        if (t && camera.layoutAt(r.timing.sourceTime(*t)) == target)
            overrides.append({*t, o.anchor});
    }
    std::stable_sort(overrides.begin(), overrides.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });

    SmartCameraPath path = SmartCameraDecision::decide(candidates, home, obstacles, overrides, r.step, margin);
    if (cacheKey)
        Store::shared().insert(*cacheKey, path);
    return path;
}

} // namespace vido::CameraMotionCache
