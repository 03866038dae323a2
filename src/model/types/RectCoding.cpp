#include "model/types/RectCoding.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

#include <QCoreApplication>
#include <utility>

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

} // namespace

QRectF readRect(const json::Node& node)
{
    if (!node.isArray())
        node.fail(json::DecodingError::Kind::TypeMismatch);
    if (node.size() != 2)
        node.failCorrupted(QCoreApplication::translate("Json", "Ursprung und Größe erwartet."));
    const auto [x, y] = readPair(node.at(0));
    const auto [width, height] = readPair(node.at(1));
    return {x, y, width, height};
}

void writeRect(json::Writer& writer, const QRectF& rect)
{
    writer.beginArray();
    writePair(writer, rect.x(), rect.y());
    writePair(writer, rect.width(), rect.height());
    writer.endArray();
}

} // namespace vido
