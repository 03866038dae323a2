#include "input/StepTargetSampler.h"


namespace vido {

namespace {

class NoStepTargets final : public StepTargetSampler {
public:
    std::optional<StepTarget> sample(QPointF, const InputRecorderGeometry&, const QSet<QString>&,
                                     const QRectF&) override
    {
        return std::nullopt;
    }
    std::optional<StepTarget> focusedTarget(const FocusReading&, int32_t, std::optional<uint32_t>,
                                            const QSet<QString>&, const QRectF&) override
    {
        return std::nullopt;
    }
};

} // namespace

StepTargetSampler& StepTargetSampler::none()
{
    static NoStepTargets sampler;
    return sampler;
}

const QSet<QString>& StepTargetSampler::textEntryRoles()
{
    static const QSet<QString> roles{ QStringLiteral("AXTextField"), QStringLiteral("AXTextArea"),
                                      QStringLiteral("AXComboBox"), QStringLiteral("AXSearchField") };
    return roles;
}

std::optional<QString> StepTargetSampler::role(const StepTarget& target)
{
    return target.role;
}

} // namespace vido
