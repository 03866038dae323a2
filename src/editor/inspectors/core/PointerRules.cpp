#include "editor/inspectors/core/PointerRules.h"

#include "editor/session/ProjectEdit.h"
#include "editor/session/SessionFacet.h"

#include <cmath>

namespace vido {

PointerStyle pointerStyleOrDefaults(const SessionFacet& session)
{
    return session.project().pointerStyle.value_or(PointerStyle::defaults());
}

void changePointerStyle(const SessionFacet& session, const std::function<void(PointerStyle&)>& change)
{
    editProject(session, [&](EditingProject& project) {
        PointerStyle style = project.pointerStyle.value_or(PointerStyle::defaults());
        change(style);
        project.pointerStyle = style;
    });
}

void storeSmoothing(PointerStyle& style, double value)
{
    if (!std::isfinite(value))
        return;
    style.smooth = value > 0;
    style.smoothing = static_cast<int64_t>(std::trunc(value));
}

bool cameraBlurAvailable(const PointerStyle& style) { return style.motionBlur.value_or(0) != 0; }

bool cursorLoopAvailable(double outputDuration) { return outputDuration >= cursorLoopMinimumOutput; }

long long shownClickVolume(const PointerStyle& style)
{
    const double volume = style.clickVolume.value_or(PointerStyle::defaultClickVolume);
    return std::isfinite(volume) ? static_cast<long long>(std::trunc(volume)) : 0;
}

} // namespace vido
