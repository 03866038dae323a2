#include "model/types/PointerSample.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

namespace vido {

namespace {

// Runs of samples share one cursor: reuse the last text instead of decoding
// and allocating it again for each of an hour's 432,000 samples.
std::optional<QString> cursorIDOf(const json::Node& node)
{
    const auto found = node.find("cursorID");
    if (!found)
        return std::nullopt;
    thread_local std::string lastUtf8;
    thread_local QString last;
    const std::string_view utf8 = found->toUtf8();
    if (utf8 != lastUtf8) {
        last = found->toString();
        lastUtf8.assign(utf8);
    }
    return last;
}

} // namespace

PointerSample PointerSample::fromJson(const json::Node& node)
{
    return {
        .seconds = node.get<double>("seconds"),
        .x = node.get<double>("x"),
        .y = node.get<double>("y"),
        .visible = node.getOptional<bool>("visible").value_or(true),
        .cursorID = cursorIDOf(node),
        .interpolated = node.getOptional<bool>("interpolated"),
    };
}

void PointerSample::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("seconds", seconds);
    writer.field("x", x);
    writer.field("y", y);
    writer.field("visible", visible);
    writer.field("cursorID", cursorID);
    writer.field("interpolated", interpolated);
    writer.endObject();
}

size_t qHash(const PointerSample& sample, size_t seed) noexcept
{
    const int interpolated = sample.interpolated ? 1 + int(*sample.interpolated) : 0;
    return qHashMulti(seed, sample.seconds, sample.x, sample.y, sample.visible,
                      sample.cursorID.value_or(QString()), sample.cursorID.has_value(), interpolated);
}

} // namespace vido
