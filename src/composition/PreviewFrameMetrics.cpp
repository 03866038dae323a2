#include "composition/PreviewFrameMetrics.h"

#include "composition/RenderTiming.h"

#include <algorithm>

namespace vido {

namespace {

constexpr uint64_t oneSecond = 1'000'000'000;

} // namespace

PreviewFrameMetrics::PreviewFrameMetrics(std::function<uint64_t()> clock)
    : clock_(clock ? std::move(clock) : std::function<uint64_t()>(RenderTiming::uptimeNanoseconds))
{
}

void PreviewFrameMetrics::record(uint64_t start)
{
    std::lock_guard lock(mutex_);
    const uint64_t now = clock_();
    std::erase_if(frames_, [&](const Frame& f) { return now > f.completed && now - f.completed > oneSecond; });
    frames_.push_back({now, now - start});
}

std::optional<PreviewFrameMetrics::Reading> PreviewFrameMetrics::reading() const
{
    std::lock_guard lock(mutex_);
    const uint64_t now = clock_();
    std::vector<Frame> recent;
    for (const Frame& f : frames_)
        if (f.completed <= now && now - f.completed <= oneSecond)
            recent.push_back(f);
    if (recent.size() < 4 || recent.back().completed <= recent.front().completed)
        return std::nullopt;
    uint64_t total = 0;
    for (const Frame& f : recent)
        total += f.duration;
    const double count = double(recent.size());
    return Reading{(count - 1) * 1e9 / double(recent.back().completed - recent.front().completed),
                   double(total) / count / 1e6};
}

} // namespace vido
