#include "editor/timeline/CaptionLanguages.h"

#include "model/EditingProject.h"

#include <QLocale>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace vido::CaptionLanguages {

QStringList translations(const EditingProject& project)
{
    QStringList languages;
    for (const CaptionTranslation& translation : project.captionTranslations.value_or(QList<CaptionTranslation>{}))
        languages.append(translation.language);
    return languages;
}

QString title(const QString& code)
{
    icu::UnicodeString name;
    icu::Locale(code.toUtf8().constData()).getDisplayName(icu::Locale(QLocale().name().toUtf8().constData()), name);
    return QString(reinterpret_cast<const QChar*>(name.getBuffer()), name.length());
}

} // namespace vido::CaptionLanguages
