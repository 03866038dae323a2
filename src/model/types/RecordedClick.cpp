#include "model/types/RecordedClick.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

namespace vido {

RecordedClick RecordedClick::fromJson(const json::Node& node)
{
    return {
        .seconds = node.get<double>("seconds"),
        .x = node.get<double>("x"),
        .y = node.get<double>("y"),
        .right = node.getOptional<bool>("right"),
    };
}

void RecordedClick::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("seconds", seconds);
    writer.field("x", x);
    writer.field("y", y);
    writer.field("right", right);
    writer.endObject();
}

size_t qHash(const RecordedClick& click, size_t seed) noexcept
{
    // Absent and false differ: 0, 1, 2.
    const int right = click.right ? 1 + int(*click.right) : 0;
    return qHashMulti(seed, click.seconds, click.x, click.y, right);
}

} // namespace vido
