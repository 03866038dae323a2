#include "guides/types/StepTarget.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"
#include "model/types/RectCoding.h"

#include <QCoreApplication>
#include <limits>

namespace vido {

namespace {

std::optional<uint32_t> readWindowID(const json::Node& node)
{
    const auto found = node.find("windowID");
    if (!found)
        return std::nullopt;
    const int64_t value = found->toInt64();
    if (value < 0 || value > std::numeric_limits<uint32_t>::max())
        found->failCorrupted(QCoreApplication::translate("Json", "Ungültige Fensternummer."));
    return static_cast<uint32_t>(value);
}

} // namespace

StepRect StepRect::fromJson(const json::Node& node)
{
    const QRectF rect = readRect(node);
    return {.x = rect.x(), .y = rect.y(), .width = rect.width(), .height = rect.height()};
}

void StepRect::toJson(json::Writer& writer) const { writeRect(writer, QRectF(x, y, width, height)); }

const std::optional<QString>& StepTarget::controlName() const
{
    if (label)
        return label;
    if (title)
        return title;
    return description;
}

StepTarget StepTarget::fromJson(const json::Node& node)
{
    return {
        .app = node.get<QString>("app"),
        .bundle = node.get<QString>("bundle"),
        .window = node.getOptional<QString>("window"),
        .windowID = readWindowID(node),
        .role = node.getOptional<QString>("role"),
        .title = node.getOptional<QString>("title"),
        .label = node.getOptional<QString>("label"),
        .description = node.getOptional<QString>("description"),
        .frame = node.getOptional<StepRect>("frame"),
        .sourceFrame = node.getOptional<StepRect>("sourceFrame"),
    };
}

void StepTarget::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("app", app);
    writer.field("bundle", bundle);
    writer.field("window", window);
    writer.field("windowID", windowID);
    writer.field("role", role);
    writer.field("title", title);
    writer.field("label", label);
    writer.field("description", description);
    writer.field("frame", frame);
    writer.field("sourceFrame", sourceFrame);
    writer.endObject();
}

} // namespace vido
