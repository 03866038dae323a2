#include "model/types/TranscriptWord.h"

#include "base/JsonReader.h"
#include "base/JsonWriter.h"

namespace vido {

TranscriptWord TranscriptWord::recognized(QString text, SpeechSpan span, std::optional<double> confidence,
                                          std::optional<int64_t> speakerTrack)
{
    TranscriptWord word;
    word.originalText = std::move(text);
    word.span = span;
    word.confidence = confidence;
    word.speakerTrack = speakerTrack;
    return word;
}

TranscriptWord TranscriptWord::fromJson(const json::Node& node)
{
    const auto id = node.getOptional<Uuid>("id");
    const auto original = node.getOptional<QString>("originalText");
    QString originalText = original ? *original : node.get<QString>("text");
    SpeechSpan span;
    if (const auto sourceTime = node.getOptional<double>("sourceTime"))
        span = {*sourceTime, *sourceTime + node.get<double>("duration")};
    else
        span = node.get<SpeechSpan>("span");
    return {
        .id = id ? *id : Uuid::create(),
        .originalText = std::move(originalText),
        .span = span,
        .confidence = node.getOptional<double>("confidence"),
        .correctedText = node.getOptional<QString>("correctedText"),
        .speakerTrack = node.getOptional<int64_t>("speakerTrack"),
        .recognizerSpan = node.getOptional<SpeechSpan>("recognizerSpan"),
    };
}

void TranscriptWord::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("id", id);
    writer.field("originalText", originalText);
    writer.field("sourceTime", span.start);
    writer.field("duration", span.end - span.start);
    writer.field("confidence", confidence);
    writer.field("correctedText", correctedText);
    writer.field("speakerTrack", speakerTrack);
    writer.field("recognizerSpan", recognizerSpan);
    writer.endObject();
}

} // namespace vido
