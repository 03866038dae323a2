#include "model/types/BackgroundMusic.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

namespace vido {

std::optional<QString> BackgroundMusic::fileURL(const QString& recordingPath) const
{
    if (!filename.startsWith(QLatin1String("music-")))
        return std::nullopt;
    if (filename.contains(QLatin1Char('/')) || filename.contains(QLatin1Char('\\')))
        return std::nullopt;
    const qsizetype slash = recordingPath.lastIndexOf(QLatin1Char('/'));
    return recordingPath.left(slash + 1) + filename;
}

BackgroundMusic BackgroundMusic::fromJson(const json::Node& node)
{
    return {
        .filename = node.get<QString>("filename"),
        .title = node.get<QString>("title"),
        .volume = node.get<float>("volume"),
        .ducking = node.get<bool>("ducking"),
        .speechTrack = node.get<int64_t>("speechTrack"),
        .speech = node.get<QList<SpeechSpan>>("speech"),
    };
}

void BackgroundMusic::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("filename", filename);
    writer.field("title", title);
    writer.field("volume", volume);
    writer.field("ducking", ducking);
    writer.field("speechTrack", speechTrack);
    writer.field("speech", speech);
    writer.endObject();
}

} // namespace vido
