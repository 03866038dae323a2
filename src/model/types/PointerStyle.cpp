#include "model/types/PointerStyle.h"

#include <QCoreApplication>
#include <algorithm>

namespace vido {

const PointerStyle::ClickColor PointerStyle::ClickColor::defaultClick{0.34, 0.96, 0.73};
const PointerStyle::ClickColor PointerStyle::ClickColor::defaultRightClick{1.0, 0.62, 0.27};

PointerStyle::ClickColor PointerStyle::ClickColor::fromJson(const json::Node& node)
{
    return {node.get<double>("red"), node.get<double>("green"), node.get<double>("blue")};
}

void PointerStyle::ClickColor::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("red", red);
    writer.field("green", green);
    writer.field("blue", blue);
    writer.endObject();
}

PointerStyle::CursorLoop PointerStyle::CursorLoop::fromJson(const json::Node& node)
{
    return {node.get<double>(PointerStyleNumbers::loopDuration.key), node.get<bool>("camera")};
}

void PointerStyle::CursorLoop::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field(PointerStyleNumbers::loopDuration.key, duration);
    writer.field("camera", camera);
    writer.endObject();
}

int PointerStyle::effectiveSmoothing() const
{
    using PointerStyleNumbers::smoothing;
    if (!this->smoothing)
        return smooth ? int(smoothing.fallback) : 0;
    return static_cast<int>(
        std::clamp<int64_t>(*this->smoothing, int64_t(smoothing.minimum), int64_t(smoothing.maximum)));
}

bool PointerStyle::needsEffectsRendering() const
{
    if (motionBlurStrength() > 0)
        return true;
    if (clickSound || loop)
        return true;
    return pulse && (clickStyle || clickColor || rightClickColor || clickSize);
}

PointerStyle PointerStyle::fromJson(const json::Node& node)
{
    namespace n = PointerStyleNumbers;
    return {
        .size = node.get<double>(n::size.key),
        .smooth = node.get<bool>("smooth"),
        .smoothing = node.getOptional<int64_t>(n::smoothing.key),
        .pulse = node.get<bool>("pulse"),
        .visible = node.get<bool>("visible"),
        .kind = json::readOptionalEnum<Kind>(node, "kind"),
        .hideIdle = node.getOptional<bool>("hideIdle"),
        .motionBlur = node.getOptional<double>(n::motionBlur.key),
        .cameraBlur = node.getOptional<bool>("cameraBlur"),
        .clickSound = json::readOptionalEnum<ClickSound>(node, "clickSound"),
        .clickVolume = node.getOptional<double>(n::clickVolume.key),
        .clickStyle = json::readOptionalEnum<ClickStyle>(node, "clickStyle"),
        .clickColor = node.getOptional<ClickColor>("clickColor"),
        .rightClickColor = node.getOptional<ClickColor>("rightClickColor"),
        .clickSize = node.getOptional<double>(n::clickSize.key),
        .loop = node.getOptional<CursorLoop>("loop"),
    };
}

void PointerStyle::toJson(json::Writer& writer) const
{
    namespace n = PointerStyleNumbers;
    writer.beginObject();
    writer.field(n::size.key, size);
    writer.field("smooth", smooth);
    writer.field(n::smoothing.key, smoothing);
    writer.field("pulse", pulse);
    writer.field("visible", visible);
    json::writeEnum(writer, "kind", kind);
    writer.field("hideIdle", hideIdle);
    writer.field(n::motionBlur.key, motionBlur);
    writer.field("cameraBlur", cameraBlur);
    json::writeEnum(writer, "clickSound", clickSound);
    writer.field(n::clickVolume.key, clickVolume);
    json::writeEnum(writer, "clickStyle", clickStyle);
    writer.field("clickColor", clickColor);
    writer.field("rightClickColor", rightClickColor);
    writer.field(n::clickSize.key, clickSize);
    writer.field("loop", loop);
    writer.endObject();
}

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
