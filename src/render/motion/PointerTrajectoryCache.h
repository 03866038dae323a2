#pragma once

#include "render/motion/PointerTrajectory.h"

#include <cstddef>
#include <memory>

namespace vido {

// Finished trajectories of the process, keyed by their inputs, so that
// rebuilding the frame effects does not smooth the same track again. Safe
// for concurrent use; the least recently used entries leave first once the
// cost limit is passed.
class PointerTrajectoryCache {
public:
    // The cost of an entry approximates its memory: bytes per input and per
    // smoothed sample.
    static constexpr size_t costPerSample = 56;
    static constexpr size_t defaultCostLimit = size_t(64) << 20;

    explicit PointerTrajectoryCache(size_t costLimit = defaultCostLimit);
    ~PointerTrajectoryCache();

    static PointerTrajectoryCache& shared();

    PointerTrajectory trajectory(const QList<PointerSample>& samples, const QList<RecordedClick>& clicks,
                                 int strength);

    size_t totalCost() const;

private:
    struct Storage;
    std::unique_ptr<Storage> storage_;
};

} // namespace vido
