#include "guides/types/StepTarget.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

#include <QCoreApplication>
#include <limits>

namespace vido {

namespace {

std::pair<double, double> readPair(const json::Node& node)
{
    if (!node.isArray())
        node.fail(json::DecodingError::Kind::TypeMismatch);
    if (node.size() != 2)
        node.failCorrupted(QCoreApplication::translate("Json", "Zwei Zahlen erwartet."));
    return {node.at(0).toDouble(), node.at(1).toDouble()};
}

void writePair(json::Writer& writer, double a, double b)
{
    writer.beginArray();
    writer.value(a);
    writer.value(b);
    writer.endArray();
}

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
    if (!node.isArray())
        node.fail(json::DecodingError::Kind::TypeMismatch);
    if (node.size() != 2)
        node.failCorrupted(QCoreApplication::translate("Json", "Ursprung und Größe erwartet."));
    const auto [x, y] = readPair(node.at(0));
    const auto [width, height] = readPair(node.at(1));
    return {.x = x, .y = y, .width = width, .height = height};
}

void StepRect::toJson(json::Writer& writer) const
{
    writer.beginArray();
    writePair(writer, x, y);
    writePair(writer, width, height);
    writer.endArray();
}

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
