#include "voiceover/types/VoiceoverClip.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace vido {

VoiceoverSettings VoiceoverSettings::fromJson(const json::Node& node)
{
    return {
        .voiceID = node.get<QString>("voiceID"),
        .rate = node.get<float>("rate"),
        .pitch = node.get<float>("pitch"),
    };
}

void VoiceoverSettings::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("voiceID", voiceID);
    writer.field("rate", rate);
    writer.field("pitch", pitch);
    writer.endObject();
}

QString VoiceoverClip::audioFolder(const QString& movie)
{
    const QFileInfo info(QDir::cleanPath(movie));
    // The package test of the project store, which this value type cannot link.
    const bool inPackage = QFileInfo(info.path()).suffix().toLower() == QLatin1String("btlive");
    return inPackage ? info.path() + QStringLiteral("/voiceover")
                     : info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".voiceover");
}

QString VoiceoverClip::audioURL(const QString& movie) const
{
    return audioFolder(movie) + QLatin1Char('/') + audioID.toString() + QStringLiteral(".caf");
}

QString VoiceoverClip::partialAudioURL(const QString& movie) const
{
    return audioFolder(movie) + QLatin1Char('/') + audioID.toString() + partialEnding;
}

QList<TranscriptWord> VoiceoverClip::captionWords() const
{
    QList<TranscriptWord> result;
    const double windowEnd = trimStart + length;
    for (const TranscriptWord& word : words) {
        const double a = std::max(trimStart, word.span.start);
        const double b = std::min(word.span.end, windowEnd);
        if (!(a < b))
            continue;
        TranscriptWord caption;
        caption.id = word.id;
        caption.originalText = word.text();
        caption.span = {a + start - trimStart, b + start - trimStart};
        result.append(caption);
    }
    return result;
}

VoiceoverClip VoiceoverClip::fromJson(const json::Node& node)
{
    return {
        .id = node.get<Uuid>("id"),
        .audioID = node.get<Uuid>("audioID"),
        .script = node.get<QString>("script"),
        .settings = node.get<VoiceoverSettings>("settings"),
        .start = node.get<double>("start"),
        .trimStart = node.get<double>("trimStart"),
        .length = node.get<double>("length"),
        .duration = node.get<double>("duration"),
        .words = node.get<QList<TranscriptWord>>("words"),
    };
}

void VoiceoverClip::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("id", id);
    writer.field("audioID", audioID);
    writer.field("script", script);
    writer.field("settings", settings);
    writer.field("start", start);
    writer.field("trimStart", trimStart);
    writer.field("length", length);
    writer.field("duration", duration);
    writer.field("words", words);
    writer.endObject();
}

} // namespace vido
