#pragma once

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

#include <QMap>
#include <QString>

namespace vido::json {

// A map keyed by text is a JSON object of its members.
template <class T> QMap<QString, T> readMap(const Node& object)
{
    QMap<QString, T> map;
    for (const auto& [key, value] : object.members())
        map.insert(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())), value.template as<T>());
    return map;
}

template <class T> void writeMap(Writer& writer, const QMap<QString, T>& map)
{
    writer.beginObject();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        writer.field(it.key().toStdString(), it.value());
    writer.endObject();
}

} // namespace vido::json
