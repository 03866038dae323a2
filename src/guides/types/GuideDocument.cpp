#include "guides/types/GuideDocument.h"

#include "base/Sha256.h"

#include <algorithm>

namespace vido {

namespace {

// The first 16 bytes of the SHA-256 of the text, unchanged.
Uuid digestID(const QString& text)
{
    const QByteArray digest = sha256(text.toUtf8());
    Uuid::Bytes bytes;
    std::copy_n(reinterpret_cast<const uint8_t*>(digest.constData()), bytes.size(), bytes.begin());
    return Uuid(bytes);
}

qsizetype indexOf(const QList<GuideRow>& rows, const Uuid& id)
{
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const GuideRow& row) { return row.id == id; });
    return it == rows.end() ? -1 : it - rows.begin();
}

} // namespace

GuideRow GuideRow::fromJson(const json::Node& node)
{
    return {
        .id = node.get<Uuid>("id"),
        .events = node.get<QList<Uuid>>("events"),
        .heading = node.get<bool>("heading"),
        .text = node.get<QString>("text"),
        .imageTime = node.getOptional<double>("imageTime"),
        .marker = json::readEnum<Marker>(node["marker"]),
        .detail = node.get<bool>("detail"),
    };
}

void GuideRow::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("id", id);
    writer.field("events", events);
    writer.field("heading", heading);
    writer.field("text", text);
    writer.field("imageTime", imageTime);
    json::writeEnum(writer, "marker", marker);
    writer.field("detail", detail);
    writer.endObject();
}

QList<GuideRow> GuideDocument::rowsFrom(const QList<RecordedStep>& steps)
{
    QList<GuideRow> rows;
    rows.reserve(steps.size());
    for (const RecordedStep& step : steps) {
        GuideRow row;
        row.id = digestID(step.id());
        row.events = step.events;
        row.heading = step.kind == RecordedStep::Kind::heading;
        row.text = step.guideText();
        rows.append(std::move(row));
    }
    return rows;
}

void GuideDocument::split(const Uuid& id, const QString& first, const QString& second)
{
    const qsizetype i = indexOf(rows, id);
    if (i < 0 || first.trimmed().isEmpty() || second.trimmed().isEmpty())
        return;
    GuideRow copy = rows[i];
    copy.id = Uuid::create();
    copy.text = second;
    rows[i].text = first;
    rows.insert(i + 1, std::move(copy));
}

void GuideDocument::merge(const Uuid& id)
{
    const qsizetype i = indexOf(rows, id);
    if (i < 0 || i + 1 >= rows.size() || rows[i].heading != rows[i + 1].heading)
        return;
    const GuideRow next = rows.takeAt(i + 1);
    GuideRow& row = rows[i];
    row.text += QLatin1Char('\n') + next.text;
    const QList<Uuid> own = row.events;
    for (const Uuid& event : next.events) {
        if (!own.contains(event))
            row.events.append(event);
    }
}

void GuideDocument::move(const Uuid& id, qsizetype offset)
{
    const qsizetype i = indexOf(rows, id);
    if (i < 0)
        return;
    const qsizetype target = i + offset;
    if (target < 0 || target >= rows.size())
        return;
    rows.move(i, target);
}

GuideDocument GuideDocument::fromJson(const json::Node& node)
{
    return {.rows = node.get<QList<GuideRow>>("rows")};
}

void GuideDocument::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("rows", rows);
    writer.endObject();
}

} // namespace vido
