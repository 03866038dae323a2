#include "guides/types/StepDocument.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace vido {

StepDocument::Language StepDocument::preferredLanguage(const QStringList& preferred)
{
    return !preferred.isEmpty() && preferred.first().startsWith(QLatin1String("en")) ? Language::en : Language::de;
}

StepDocument::Language StepDocument::languageOf(const QString& identifier)
{
    static const QRegularExpression separator(QStringLiteral("[-_]"));
    const QString code = identifier.left(identifier.indexOf(separator));
    return code.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0 ? Language::en : Language::de;
}

StepDocument StepDocument::fromJson(const json::Node& node)
{
    const json::Node version = node["schemaVersion"];
    if (version.toInt64() != currentSchemaVersion)
        version.failCorrupted(
            QCoreApplication::translate("Steps", "Die Schrittdaten haben ein nicht unterstütztes Format."));
    return {
        .schemaVersion = currentSchemaVersion,
        .language = json::readEnum<Language>(node["language"]),
        .steps = node.get<QList<RecordedStep>>("steps"),
    };
}

void StepDocument::toJson(json::Writer& writer) const
{
    writer.beginObject();
    writer.field("schemaVersion", schemaVersion);
    json::writeEnum(writer, "language", language);
    writer.field("steps", steps);
    writer.endObject();
}

} // namespace vido
