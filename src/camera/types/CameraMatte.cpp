#include "camera/types/CameraMatte.h"

namespace vido {

CameraMatte CameraMatte::fromJson(const json::Node& node)
{
    return {json::readEnum<Quality>(node["quality"]), node.get<double>("trim"), node.get<double>("feather")};
}

void CameraMatte::toJson(json::Writer& writer) const
{
    writer.beginObject();
    json::writeEnum(writer, "quality", quality);
    writer.field("trim", trim);
    writer.field("feather", feather);
    writer.endObject();
}

} // namespace vido
