#include "model/types/PointerStyle.h"

#include <QCoreApplication>
#include <algorithm>

namespace vido {

int PointerStyle::effectiveSmoothing() const
{
    if (!smoothing)
        return smooth ? int(smoothSwitchSmoothing) : 0;
    const FieldRange range = *fieldOf(&PointerStyle::smoothing).range;
    return static_cast<int>(std::clamp<int64_t>(*smoothing, int64_t(range.minimum), int64_t(range.maximum)));
}

double PointerStyle::motionBlurStrength() const
{
    return fieldOf(&PointerStyle::motionBlur).range->clamped(motionBlur.value_or(0)) / 100;
}

bool PointerStyle::needsEffectsRendering() const
{
    if (motionBlurStrength() > 0)
        return true;
    if (clickSound || loop)
        return true;
    return pulse && (clickStyle || clickColor || rightClickColor || clickSize);
}

PointerStyle PointerStyle::fromJson(const json::Node& node) { return readFields<PointerStyle>(node, fields()); }

void PointerStyle::toJson(json::Writer& writer) const { writeFields(writer, *this, fields()); }

QString title(PointerStyle::ClickSound sound)
{
    switch (sound) {
    case PointerStyle::ClickSound::soft:
        return QCoreApplication::translate("PointerStyle", "Weich");
    case PointerStyle::ClickSound::mechanical:
        return QCoreApplication::translate("PointerStyle", "Mechanisch");
    case PointerStyle::ClickSound::tap:
        return QCoreApplication::translate("PointerStyle", "Tippen");
    }
    return {};
}

} // namespace vido
