#pragma once

#include <QRectF>

namespace vido {

namespace json {
class Node;
class Writer;
}

// A rectangle in JSON as [[x, y], [width, height]].
QRectF readRect(const json::Node& node);
void writeRect(json::Writer& writer, const QRectF& rect);

} // namespace vido
