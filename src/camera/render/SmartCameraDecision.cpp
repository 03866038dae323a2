#include "camera/render/SmartCameraDecision.h"

#include "camera/types/CameraPlacement.h"
#include "render/timing/CursorTiming.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace vido::SmartCameraDecision {

Obstacles::Obstacles(const QList<Candidate>& candidates, double margin)
{
    for (const Candidate& candidate : candidates.mid(0, 16))
        grown_.append(candidate.rect.adjusted(-margin, -margin, margin, margin));
}

void Obstacles::beginSample(bool active)
{
    blocked_.push_back(0);
    active_.push_back(active);
}

void Obstacles::add(const QRectF& rect)
{
    if (blocked_.empty() || !active_.back())
        return;
    uint16_t& bits = blocked_.back();
    for (qsizetype j = 0; j < grown_.size(); ++j)
        if (grown_[j].intersects(rect))
            bits |= uint16_t(1u << j);
}

void Obstacles::append(const Obstacles& other)
{
    blocked_.insert(blocked_.end(), other.blocked_.begin(), other.blocked_.end());
    active_.insert(active_.end(), other.active_.begin(), other.active_.end());
}

QList<int> preferenceOrder(const QList<Candidate>& candidates, int home)
{
    const CameraAnchor homeAnchor = candidates[home].anchor;
    const auto key = [&](int i) {
        const CameraAnchor a = candidates[i].anchor;
        const int row = verticalFactor(a), column = horizontalFactor(a);
        const int distance = i == home ? -1
                                       : std::abs(row - verticalFactor(homeAnchor))
                                             + std::abs(column - horizontalFactor(homeAnchor));
        return std::tuple(distance, row == 1 || column == 1, i);
    };
    QList<int> order;
    for (int i = 0; i < candidates.size(); ++i)
        order.append(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
    return order;
}

namespace {

// Blocked samples of each candidate as prefix counts, so that any window is
// tested in constant time.
class Blocked {
public:
    explicit Blocked(const Obstacles& obstacles)
        : n_(obstacles.samples())
        , counts_(size_t(obstacles.candidates()) * (n_ + 1), 0)
    {
        for (int j = 0; j < obstacles.candidates(); ++j) {
            int* row = &counts_[size_t(j) * (n_ + 1)];
            for (int k = 0; k < n_; ++k)
                row[k + 1] = row[k] + (obstacles.blocks(k, j) ? 1 : 0);
        }
    }
    int count(int j, int a, int b) const
    {
        const int* row = &counts_[size_t(j) * (n_ + 1)];
        return row[std::min(b, n_)] - row[std::min(a, n_)];
    }
    bool at(int j, int k) const { return count(j, k, k + 1) > 0; }
    bool freeOn(int j, int a, int b) const { return count(j, a, b) == 0; }

private:
    int n_;
    std::vector<int> counts_;
};

} // namespace

SmartCameraPath decide(const QList<Candidate>& candidates, CameraAnchor home, const Obstacles& obstacles,
                       const QList<Override>& overrides, double step)
{
    SmartCameraPath path;
    path.step = step;
    const int n = obstacles.samples();
    const auto homeAt = std::find_if(candidates.begin(), candidates.end(),
                                     [&](const Candidate& c) { return c.anchor == home; });
    if (n == 0 || homeAt == candidates.end() || obstacles.candidates() != candidates.size())
        return path;
    const int h = int(homeAt - candidates.begin());
    const QList<int> order = preferenceOrder(candidates, h);
    const Blocked blocked(obstacles);
    const auto samplesOf = [step](double seconds) { return std::max(1, int(std::ceil(seconds / step - 1e-6))); };
    const int lookAhead = samplesOf(0.3), forcing = samplesOf(0.4), dwell = samplesOf(2.0), homeFree = samplesOf(1.5),
              easing = samplesOf(0.5);

    int c = h;
    for (const int i : order)
        if (!blocked.at(i, 0)) {
            c = i;
            break;
        }
    QPointF from = candidates[c].rect.topLeft();
    int moveStart = -easing, lastMove = -dwell, lockUntil = -1, watched = 0, homeRun = 0;
    bool settled = true;
    qsizetype nextOverride = 0;
    path.points.reserve(n);

    const auto moveTo = [&](int target, int k) {
        if (!path.points.isEmpty())
            from = path.points.last();
        homeRun = 0;
        moveStart = k;
        lastMove = k;
        c = target;
    };
    for (int k = 0; k < n; ++k) {
        const double t = k * step;
        std::optional<int> forced;
        if (nextOverride < overrides.size() && overrides[nextOverride].time <= t + step / 2) {
            const Override& o = overrides[nextOverride++];
            CameraAnchor marked = candidates[c].anchor;
            if (o.anchor) {
                const auto at = std::find_if(candidates.begin(), candidates.end(),
                                             [&](const Candidate& x) { return x.anchor == *o.anchor; });
                if (at != candidates.end()) {
                    forced = int(at - candidates.begin());
                    marked = at->anchor;
                }
            }
            path.markers.append({o.time, marked, true});
            lockUntil = k + dwell;
            settled = false;
            watched = c;
        }
        homeRun = blocked.at(h, k) ? 0 : homeRun + 1;
        if (lockUntil < k && !settled) {
            settled = blocked.freeOn(watched, k, k + lookAhead + forcing);
            if (settled)
                watched = 0;
        }
        if (forced) {
            if (*forced != c)
                moveTo(*forced, k);
        } else if (obstacles.active(k) && settled && k - lastMove >= dwell) {
            const int s0 = std::min(k + lookAhead, n - 1);
            if (n - s0 >= forcing && blocked.count(c, s0, s0 + forcing) == forcing) {
                std::optional<int> found;
                for (const int end : {k + dwell + lookAhead, k + lookAhead + forcing}) {
                    for (const int i : order)
                        if (i != c && blocked.freeOn(i, k, end)) {
                            found = i;
                            break;
                        }
                    if (found)
                        break;
                }
                if (found) {
                    path.markers.append({t, candidates[*found].anchor, false});
                    moveTo(*found, k);
                }
            } else if (c != h && homeRun >= homeFree && blocked.freeOn(h, k, k + lookAhead + forcing)) {
                path.markers.append({t, home, false});
                moveTo(h, k);
            }
        }
        const QPointF target = candidates[c].rect.topLeft();
        const double p = springEase(2 * step * (k - moveStart));
        path.points.append(p == 1 ? target : from + (target - from) * p);
    }
    return path;
}

} // namespace vido::SmartCameraDecision
