#include "camera/render/CameraMotionCache.h"

#include "base/JsonError.h"
#include "base/JsonWriter.h"
#include "base/ParallelRows.h"
#include "base/Sha256.h"
#include "camera/render/CameraBubble.h"
#include "camera/render/SmartCameraDecision.h"
#include "camera/render/VideoCanvas.h"
#include "camera/types/FrameAreas.h"
#include "composition/MovieCaptions.h"
#include "export/types/SafeZones.h"
#include "model/EditingProject.h"
#include "render/effects/FrameEffects.h"
#include "render/effects/KeyboardOverlay.h"

#include <QCache>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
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

// The digest of the last value handed in, kept: the rebuilds of one project
// share its lists, so finding them equal costs next to nothing.
template <class T> class LastDigest {
public:
    template <class Bytes> QString of(const T& value, Bytes bytes)
    {
        {
            const std::lock_guard lock(mutex_);
            if (digest_ && last_ == value)
                return *digest_;
        }
        QString digest = sha256Hex(bytes(value));
        const std::lock_guard lock(mutex_);
        last_ = value;
        digest_ = digest;
        return digest;
    }

private:
    std::mutex mutex_;
    T last_;
    std::optional<QString> digest_;
};

// Pointer samples by their bytes, not their JSON (an hour holds 432,000).
// Cursor pictures do not move the camera and stay out.
QByteArray pointerBytes(const QList<PointerSample>& samples)
{
    constexpr qsizetype stride = 3 * sizeof(double) + 2;
    QByteArray bytes(samples.size() * stride, Qt::Uninitialized);
    char* out = bytes.data();
    for (const PointerSample& sample : samples) {
        for (const double value : {sample.seconds, sample.x, sample.y}) {
            std::memcpy(out, &value, sizeof value);
            out += sizeof value;
        }
        *out++ = char(sample.visible);
        *out++ = char(sample.interpolated ? 1 + int(*sample.interpolated) : 0);
    }
    return bytes;
}

// What the path depends on, beside pointer and recording (digested apart):
// no framing pictures, virtual backdrop or transcript words (captions enter
// by their layout key).
EditingProject trimmed(EditingProject project)
{
    if (project.framing) {
        project.framing->image.reset();
        project.framing->logo.reset();
    }
    if (project.camera)
        project.camera->virtualBackdrop.reset();
    project.transcript.reset();
    return project;
}

// The recording's keys and focus: no pointer moves or cursor images.
InputRecording trimmed(InputRecording input)
{
    input.pointer.clear();
    input.cursors.clear();
    QList<RecordedInputEvent> keys;
    for (const RecordedInputEvent& event : input.events)
        if (event.kind == RecordedInputEvent::Kind::keyDown)
            keys.append(event);
    input.events = keys;
    return input;
}

template <class T> QByteArray jsonBytes(const T& value)
{
    json::Writer writer;
    trimmed(value).toJson(writer);
    return writer.takeBytes();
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
        const ZoomCamera::Pose pose = e.pose(time);
        const QTransform zoom = pose.transform(crop);
        const auto onCanvas = [&](const QPointF& normalized) {
            return place.map(zoom.map(FrameEffects::imagePoint(normalized, crop)));
        };
        // As pointerLocation, with the pose computed once.
        if (const auto pointer = e.pointerSample(time))
            if (const auto position = e.cropPoint({pointer->x, pointer->y}, false))
                out.add(square(onCanvas(*position), 0.06 * m));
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
    // Each part's digest apart, so that an edit re-encodes only its part: the
    // pointer lists by their bytes, the rest as our writer encodes it.
    static LastDigest<EditingProject> projects;
    static LastDigest<InputRecording> inputs;
    static LastDigest<QList<PointerSample>> pointers;
    static LastDigest<QList<PointerSample>> recordedPointers;
    const EditingProject& p = r.project;
    QStringList parts;
    try {
        EditingProject rest = p;
        rest.pointer.reset();
        rest.input.reset();
        parts.append(projects.of(rest, jsonBytes<EditingProject>));
        if (p.input) {
            InputRecording input = *p.input;
            input.pointer.clear();
            parts.append(inputs.of(input, jsonBytes<InputRecording>));
        }
    } catch (const json::EncodingError&) {
        return std::nullopt;
    }
    parts.append(p.pointer ? pointers.of(*p.pointer, pointerBytes) : QStringLiteral("none"));
    if (p.input)
        parts.append(recordedPointers.of(p.input->pointer, pointerBytes));
    return QStringList{parts.join(','),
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
                                                FrameAreas::contentRect(canvas, r.framing.padding));
    sampling.display = FrameAreas::aspectFit(sampling.crop.size(), area);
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
            Obstacles band(candidates, margin);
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
    Obstacles obstacles(candidates, margin);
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

    SmartCameraPath path = SmartCameraDecision::decide(candidates, home, obstacles, overrides, r.step);
    path.canvas = r.canvas.size();
    if (cacheKey)
        Store::shared().insert(*cacheKey, path);
    return path;
}

} // namespace vido::CameraMotionCache
