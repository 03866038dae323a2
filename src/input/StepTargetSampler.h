#pragma once

#include "input/InputRecorderGeometry.h"
#include "guides/types/StepTarget.h"
#include "platform/a11y/AccessibilityFocus.h"

#include <QSet>
#include <QString>
#include <optional>

namespace vido {

// The accessibility description of click targets and focused elements for
// written guides. Step recording provides the real sampler; until then the
// recorder uses one that finds nothing.
class StepTargetSampler {
public:
    virtual ~StepTargetSampler() = default;

    // Called from the recorder's step queue.
    virtual std::optional<StepTarget> sample(QPointF point, const InputRecorderGeometry& geometry,
                                             const QSet<QString>& blocked, const QRectF& bounds) = 0;
    // Called from the recorder's geometry thread.
    virtual std::optional<StepTarget> focusedTarget(const FocusReading& reading, int32_t pid,
                                                    std::optional<uint32_t> window, const QSet<QString>& blocked,
                                                    const QRectF& bounds) = 0;

    static StepTargetSampler& none();
    // The roles of text entry: a key into one of them is typing.
    static const QSet<QString>& textEntryRoles();
    // The role a step target carries; nothing without one.
    static std::optional<QString> role(const StepTarget& target);
};

} // namespace vido
