#include "camera/render/CameraTimeline.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace vido {

CameraTimeline::CameraTimeline(const CameraPlacement& camera, const CursorTiming& timing,
                               std::optional<SmartCameraPath> path, std::optional<SmartCameraPath> cutoutPath,
                               std::optional<PersonFraming> framing)
    : path_(std::move(path))
    , cutoutPath_(std::move(cutoutPath))
    , timing_(timing)
    , framing_(std::move(framing))
{
    const double startSource = timing.sourceTime(0);
    base_ = camera.layoutAt(startSource);

    QList<CameraScene> scenes = camera.scenes.value_or(QList<CameraScene>());
    std::stable_sort(scenes.begin(), scenes.end(),
                     [](const CameraScene& a, const CameraScene& b) { return a.time < b.time; });
    // Of several scenes landing on one output time, the last in time order wins.
    QList<std::pair<double, CameraScene>> placed;
    for (const CameraScene& scene : scenes) {
        if (!(scene.time > startSource))
            continue;
        const std::optional<double> t = timing.outputTime(scene.time, true);
        if (!t || !(*t < timing.duration()))
            continue;
        if (!placed.isEmpty() && placed.last().first == *t)
            placed.last() = {*t, scene};
        else
            placed.append({*t, scene});
    }

    CameraPlacement::Layout current = base_;
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const auto& [t, scene] = placed[i];
        if (scene.layout == current)
            continue; // still a neighbour of the others' windows
        const double previousGap = i == 0 ? 2 * t : t - placed[i - 1].first;
        const double nextGap = i + 1 < placed.size() ? placed[i + 1].first - t : 2 * (timing.duration() - t);
        const CameraScene::Transition transition = scene.transition.value_or(CameraScene::Transition::cut);
        double half = 0;
        if (transition != CameraScene::Transition::cut) {
            const double wanted = scene.transitionDuration ? std::max(0.5 * *scene.transitionDuration, 0.0) : 0.225;
            half = std::min({wanted, 0.6, previousGap / 2, nextGap / 2});
        }
        changes_.append({t, current, scene.layout, half, transition});
        current = scene.layout;
    }
}

CameraTimeline::Phase CameraTimeline::index(double outputTime) const
{
    if (!std::isfinite(outputTime))
        outputTime = 0;
    // Window starts never decrease: no window reaches past half the gap to its neighbour.
    const auto started = std::upper_bound(changes_.begin(), changes_.end(), outputTime,
                                          [](double x, const Change& c) { return x < c.time - c.half; });
    if (started == changes_.begin())
        return {base_, base_, 1, CameraScene::Transition::cut};
    const Change& c = *(started - 1);
    if (!(c.half > 0) || outputTime >= c.time + c.half)
        return {c.to, c.to, 1, CameraScene::Transition::cut};
    const double f = (outputTime - (c.time - c.half)) / (2 * c.half);
    const double fraction = c.transition == CameraScene::Transition::dissolve ? f * f * (3 - 2 * f) : springEase(f);
    return {c.from, c.to, fraction, c.transition};
}

QList<SmartCameraPath::Marker> CameraTimeline::avoidanceMarkers() const
{
    QList<SmartCameraPath::Marker> markers;
    for (const auto* p : {&path_, &cutoutPath_})
        if (*p)
            markers.append((*p)->markers);
    std::stable_sort(markers.begin(), markers.end(),
                     [](const SmartCameraPath::Marker& a, const SmartCameraPath::Marker& b) { return a.time < b.time; });
    QList<SmartCameraPath::Marker> source;
    QSet<double> seen;
    for (const SmartCameraPath::Marker& marker : markers) {
        const double s = timing_.sourceTime(marker.time);
        if (seen.contains(s))
            continue;
        seen.insert(s);
        source.append({s, marker.desired, marker.locked});
    }
    return source;
}

} // namespace vido
