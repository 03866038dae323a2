#include "speech/types/CaptionOverride.h"

namespace vido {

std::optional<CaptionOverride> CaptionOverride::removing(const QSet<Uuid>& wordIDs) const
{
    const bool touched = std::any_of(words.cbegin(), words.cend(), [&](const Uuid& id) { return wordIDs.contains(id); });
    if (!touched)
        return *this;
    if (kind != Kind::text)
        return std::nullopt;
    CaptionOverride kept{Kind::text, {}, QList<QString>(), std::nullopt};
    const QList<QString> texts = replacements.value_or(QList<QString>());
    // Words without a replacement are dropped along with the removed ones.
    for (qsizetype i = 0; i < std::min(words.size(), texts.size()); ++i) {
        if (wordIDs.contains(words[i]))
            continue;
        kept.words.append(words[i]);
        kept.replacements->append(texts[i]);
    }
    if (kept.words.isEmpty())
        return std::nullopt;
    return kept;
}

CaptionOverride CaptionOverride::fromJson(const json::Node& node)
{
    return {
        .kind = json::readEnum<Kind>(node["kind"]),
        .words = node.get<QList<Uuid>>("words"),
        .replacements = node.getOptional<QList<QString>>("replacements"),
        .relativeOffset = node.getOptional<double>("relativeOffset"),
    };
}

void CaptionOverride::toJson(json::Writer& writer) const
{
    writer.beginObject();
    json::writeEnum(writer, "kind", kind);
    writer.field("words", words);
    writer.field("replacements", replacements);
    writer.field("relativeOffset", relativeOffset);
    writer.endObject();
}

void storeCaptionOverride(std::optional<QList<CaptionOverride>>& overrides, CaptionOverride added)
{
    QList<CaptionOverride> list = overrides.value_or(QList<CaptionOverride>());
    list.removeIf([&](const CaptionOverride& existing) {
        return existing.kind == added.kind && existing.words == added.words;
    });
    list.append(std::move(added));
    overrides = std::move(list);
}

} // namespace vido
