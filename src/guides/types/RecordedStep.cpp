#include "guides/types/RecordedStep.h"

namespace vido {

QString RecordedStep::id() const
{
    QString identity = QString::fromLatin1(rawValue(kind)) + QLatin1Char(':');
    if (!events.isEmpty())
        identity += events.first().toString();
    return identity;
}

RecordedStep RecordedStep::fromJson(const json::Node& node)
{
    return {
        .kind = json::readEnum<Kind>(node["kind"]),
        .events = node.get<QList<Uuid>>("events"),
        .target = node.getOptional<StepTarget>("target"),
        .text = node.get<QString>("text"),
        .improved = node.getOptional<QString>("improved"),
    };
}

void RecordedStep::toJson(json::Writer& writer) const
{
    writer.beginObject();
    json::writeEnum(writer, "kind", kind);
    writer.field("events", events);
    writer.field("target", target);
    writer.field("text", text);
    writer.field("improved", improved);
    writer.endObject();
}

} // namespace vido
