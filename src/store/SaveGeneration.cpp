#include "store/SaveGeneration.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

namespace vido {

namespace {

constexpr std::pair<SaveFile, std::string_view> names[] = {
    {SaveFile::Cursors, "cursors"}, {SaveFile::Input, "input"},     {SaveFile::Steps, "steps"},
    {SaveFile::Transcript, "transcript"}, {SaveFile::Project, "project"},
};

} // namespace

QString saveFileName(SaveFile file)
{
    for (const auto& [value, name] : names)
        if (value == file)
            return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    return {};
}

std::optional<SaveFile> saveFileFromName(std::string_view name)
{
    for (const auto& [value, text] : names)
        if (text == name)
            return value;
    return std::nullopt;
}

void SaveGeneration::bump(SaveFile file, bool changed)
{
    if (changed)
        ++revisions[file]; // a missing entry starts at 0
}

QByteArray SaveGeneration::encoded() const
{
    json::Writer writer;
    writer.beginObject();
    writer.field("id", id);
    writer.key("revisions");
    writer.beginArray();
    for (auto it = revisions.begin(); it != revisions.end(); ++it) {
        writer.value(saveFileName(it.key()));
        // Counters stay far below 2^63 in practice; a JSON integer either way.
        writer.value(static_cast<int64_t>(it.value()));
    }
    writer.endArray();
    writer.endObject();
    return writer.takeBytes();
}

std::optional<SaveGeneration> SaveGeneration::decoded(const QByteArray& json)
{
    try {
        const json::Document document = json::Document::parse(json);
        const json::Node root = document.root();
        SaveGeneration generation;
        generation.id = root.get<Uuid>("id");
        const json::Node revisions = root["revisions"];
        const qsizetype count = revisions.size();
        if (count % 2 != 0)
            return std::nullopt;
        for (qsizetype i = 0; i < count; i += 2) {
            const auto file = saveFileFromName(revisions.at(i).toUtf8());
            const int64_t counter = revisions.at(i + 1).toInt64();
            if (!file || counter < 0)
                return std::nullopt;
            generation.revisions.insert(*file, static_cast<uint64_t>(counter));
        }
        return generation;
    } catch (const json::DecodingError&) {
        return std::nullopt;
    }
}

std::optional<SaveGeneration> SaveGeneration::read(const QString& folder, FileSystem& fs)
{
    QByteArray bytes;
    if (fs.readFile(folder + QStringLiteral("/.generation"), fileLimit, bytes) != 0)
        return std::nullopt;
    return decoded(bytes);
}

} // namespace vido
