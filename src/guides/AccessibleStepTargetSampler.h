#pragma once

#include "guides/StepTargetWalk.h"
#include "input/StepTargetSampler.h"
#include "platform/a11y/AccessibleElements.h"
#include "platform/input/WindowServer.h"

#include <functional>
#include <memory>

namespace vido {

// Click targets read over the accessibility bus: the top window under the
// pointer, a menu or pop-up included, names the process and its application,
// active or not; its element there is walked up to the control.
class AccessibleStepTargetSampler final : public StepTargetSampler {
public:
    using WindowServers = std::function<std::unique_ptr<WindowServer>()>;

    // `windowServers` makes the window server of the thread that samples.
    AccessibleStepTargetSampler(AccessibleElements& elements, WindowServers windowServers, int32_t ownPID);

    std::optional<StepTarget> sample(QPointF point, const InputRecorderGeometry& geometry, const QSet<QString>& blocked,
                                     const QRectF& bounds) override;
    // The element with the keyboard focus, read anew and walked as a click's is.
    std::optional<StepTarget> focusedTarget(const FocusReading& reading, int32_t pid, std::optional<uint32_t> window,
                                            const QSet<QString>& blocked, const QRectF& bounds) override;

private:
    WindowServer& windows();
    // The lower-case identity of an application by the names of its
    // window, when the process is one to sample.
    std::optional<QString> identity(int32_t pid, std::optional<int32_t> owner, const QStringList& identities,
                                    const QSet<QString>& blocked);
    static std::optional<StepTarget> walk(StepTargetWalk::Context context,
                                          const std::function<void(int32_t, const AccessibleElements::Visit&)>& read);

    AccessibleElements& elements_;
    WindowServers windowServers_;
    int32_t ownPID_;
};

} // namespace vido
