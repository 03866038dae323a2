#pragma once

#include "camera/types/SmartCameraPath.h"

#include <QList>
#include <QRectF>
#include <cstdint>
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

// What each sample keeps the camera from: a bit for each candidate (up to
// 16) whose rectangle, grown by the margin, some obstacle overlaps (touching
// is not). Bits rather than rectangles: an hour holds 216,000 samples.
class Obstacles {
public:
    Obstacles() = default;
    Obstacles(const QList<Candidate>& candidates, double margin);
    // Starts the next sample; an inactive one blocks nothing.
    void beginSample(bool active);
    void add(const QRectF& rect);
    int samples() const { return int(blocked_.size()); }
    qsizetype candidates() const { return grown_.size(); }
    bool active(int sample) const { return active_[sample]; }
    bool blocks(int sample, int candidate) const { return (blocked_[sample] >> candidate) & 1; }
    // Appends the samples of `other`, made for the same candidates.
    void append(const Obstacles& other);

private:
    QList<QRectF> grown_;
    std::vector<uint16_t> blocked_;
    std::vector<bool> active_;
};

// The candidate indices in the order they are tried: home first, then by
// grid distance from home, corners before middles, then by index.
QList<int> preferenceOrder(const QList<Candidate>& candidates, int home);

// `overrides` sorted by time. No path points without samples, candidates, a
// candidate at `home`, or for obstacles made for other candidates.
SmartCameraPath decide(const QList<Candidate>& candidates, CameraAnchor home, const Obstacles& obstacles,
                       const QList<Override>& overrides, double step);

} // namespace SmartCameraDecision

} // namespace vido
