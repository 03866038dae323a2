#pragma once

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace vido::json {

// A picture file kept whole, stored as Base64; anything else fails the read.
QByteArray readPicture(const Node& node);
std::optional<QByteArray> readOptionalPicture(const Node& object, std::string_view key);
void writePicture(Writer& writer, std::string_view key, const std::optional<QByteArray>& picture);

// A colour 0xRRGGBB as an integer 0 … 2³²−1, however written; a fraction or a
// number outside that range fails.
uint32_t readColor(const Node& node);

} // namespace vido::json
