#include "editor/session/EditorSessionServices.h"

namespace vido {

QStringList EditorSessionServices::defaultCaptionLanguages(const EditingProject& project)
{
    QStringList languages;
    for (const CaptionTranslation& translation : project.captionTranslations.value_or(QList<CaptionTranslation>{}))
        languages.append(translation.language);
    languages.sort();
    languages.removeDuplicates();
    languages.removeAll(CaptionTranslation::originalLanguageKey());
    languages.prepend(CaptionTranslation::originalLanguageKey());
    return languages;
}

} // namespace vido
