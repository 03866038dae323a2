#include "camera/matte/CameraMaskIndex.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

namespace vido {

namespace {

void writeEntries(json::Writer& writer, const QList<CameraMaskEntry>& entries)
{
    writer.key("entries");
    writer.beginArray();
    for (const CameraMaskEntry& entry : entries) {
        writer.beginObject();
        writer.field("time", entry.time);
        writer.field("offset", entry.offset);
        writer.field("length", entry.length);
        writer.field("width", entry.width);
        writer.field("height", entry.height);
        writer.endObject();
    }
    writer.endArray();
}

QList<CameraMaskEntry> readEntries(const json::Node& root)
{
    const json::Node list = root["entries"];
    QList<CameraMaskEntry> entries;
    entries.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        const json::Node node = list.at(i);
        entries.append({node.get<double>("time"), node.get<int64_t>("offset"), node.get<int64_t>("length"),
                        node.get<int>("width"), node.get<int>("height")});
    }
    return entries;
}

} // namespace

QByteArray encodeMaskIndex(const CameraMaskIndex& index)
{
    json::Writer writer;
    writer.beginObject();
    writer.field("schema", index.schema);
    writer.field("key", index.key);
    writeEntries(writer, index.entries);
    writer.endObject();
    return writer.takeBytes();
}

QByteArray encodeMaskIndex(const LiveMaskIndex& index)
{
    json::Writer writer;
    writer.beginObject();
    writer.field("schema", index.schema);
    writer.field("width", index.width);
    writer.field("height", index.height);
    writeEntries(writer, index.entries);
    writer.endObject();
    return writer.takeBytes();
}

std::optional<CameraMaskIndex> decodeMaskIndex(const QByteArray& json)
{
    try {
        const json::Document document = json::Document::parse(json);
        const json::Node root = document.root();
        CameraMaskIndex index{root.get<int>("schema"), root.get<QString>("key"), readEntries(root)};
        if (index.schema != cameraMaskSchema)
            return std::nullopt;
        return index;
    } catch (const json::DecodingError&) {
        return std::nullopt;
    }
}

std::optional<LiveMaskIndex> decodeLiveMaskIndex(const QByteArray& json)
{
    try {
        const json::Document document = json::Document::parse(json);
        const json::Node root = document.root();
        LiveMaskIndex index{root.get<int>("schema"), root.get<int>("width"), root.get<int>("height"), readEntries(root)};
        if (index.schema != cameraMaskSchema)
            return std::nullopt;
        return index;
    } catch (const json::DecodingError&) {
        return std::nullopt;
    }
}

} // namespace vido
