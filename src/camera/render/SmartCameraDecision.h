#pragma once

#include "camera/types/SmartCameraPath.h"

#include <QList>
#include <QRectF>
#include <optional>
#include <vector>

namespace vido {

// The pure decision of the avoiding camera: nine places to be, what to keep
// clear of at every sample, and the user's fixed places in; a path out.
namespace SmartCameraDecision {

struct Candidate {
    CameraAnchor anchor = CameraAnchor::bottomRight;
    QRectF rect;
};

struct Override {
    double time = 0; // output seconds
    std::optional<CameraAnchor> anchor;
};

// The rectangles to keep clear of, sample by sample, stored one after another.
class Obstacles {
public:
    // Starts the next sample; an inactive one blocks nothing.
    void beginSample(bool active);
    void add(const QRectF& rect) { rects_.push_back(rect); }
    int samples() const { return int(starts_.size()); }
    bool active(int sample) const { return active_[sample]; }
    // Whether some rectangle of `sample` overlaps `rect` (touching is not).
    bool hits(int sample, const QRectF& rect) const;
    // Appends the samples of `other`.
    void append(const Obstacles& other);

private:
    std::vector<QRectF> rects_;
    std::vector<size_t> starts_;
    std::vector<bool> active_;
};

// The candidate indices in the order they are tried: home first, then by
// grid distance from home, corners before middles, then by index.
QList<int> preferenceOrder(const QList<Candidate>& candidates, int home);

// `overrides` sorted by time. No path points without samples, candidates or
// a candidate at `home`.
SmartCameraPath decide(const QList<Candidate>& candidates, CameraAnchor home, const Obstacles& obstacles,
                       const QList<Override>& overrides, double step, double margin);

} // namespace SmartCameraDecision

} // namespace vido
