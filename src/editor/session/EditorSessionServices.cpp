#include "editor/session/EditorSessionServices.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace vido {

QStringList EditorSessionServices::defaultCaptionLanguages(const EditingProject& project)
{
    QStringList languages;
    if (project.transcriptLanguage)
        languages.append(*project.transcriptLanguage);
    for (const CaptionTranslation& translation : project.captionTranslations.value_or(QList<CaptionTranslation>{})) {
        const QString language =
            QJsonDocument::fromJson(translation.encoded()).object().value(QLatin1String("language")).toString();
        if (!language.isEmpty())
            languages.append(language);
    }
    languages.sort();
    languages.removeDuplicates();
    return languages;
}

} // namespace vido
