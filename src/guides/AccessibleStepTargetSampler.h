#pragma once

#include "input/StepTargetSampler.h"
#include "platform/a11y/AccessibleElements.h"
#include "platform/input/WindowServer.h"

#include <functional>
#include <memory>

namespace vido {

// Click targets read over the accessibility bus: the top window under the
// pointer names the process, its element there is walked up to the control.
class AccessibleStepTargetSampler final : public StepTargetSampler {
public:
    using WindowServers = std::function<std::unique_ptr<WindowServer>()>;

    // `windowServers` makes the window server of the thread that samples.
    AccessibleStepTargetSampler(AccessibleElements& elements, WindowServers windowServers, int32_t ownPID);

    std::optional<StepTarget> sample(QPointF point, const InputRecorderGeometry& geometry, const QSet<QString>& blocked,
                                     const QRectF& bounds) override;
    // The focus reading carries no element to walk: typing steps go without.
    std::optional<StepTarget> focusedTarget(const FocusReading& reading, int32_t pid, std::optional<uint32_t> window,
                                            const QSet<QString>& blocked, const QRectF& bounds) override;

private:
    WindowServer& windows();

    AccessibleElements& elements_;
    WindowServers windowServers_;
    int32_t ownPID_;
};

} // namespace vido
