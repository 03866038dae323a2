#include "speech/fillers/FillerLexicon.h"

#include "platform/settings/SettingsStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <unicode/uloc.h>

namespace vido {

FillerLexicon FillerLexicon::defaults(const QString& language)
{
    const QString lower = language.toLower();
    if (lower.startsWith(QLatin1String("de")))
        return {.pure = {QStringLiteral("äh"), QStringLiteral("ähm"), QStringLiteral("öh"), QStringLiteral("öhm"),
                         QStringLiteral("hm"), QStringLiteral("mhm")},
                .ambiguous = {QStringLiteral("also"), QStringLiteral("halt"), QStringLiteral("sozusagen"),
                              QStringLiteral("quasi"), QStringLiteral("irgendwie"), QStringLiteral("genau"),
                              QStringLiteral("ne")}};
    if (lower.startsWith(QLatin1String("en")))
        return {.pure = {QStringLiteral("uh"), QStringLiteral("um"), QStringLiteral("erm"), QStringLiteral("hmm")},
                .ambiguous = {QStringLiteral("like"), QStringLiteral("you know"), QStringLiteral("basically"),
                              QStringLiteral("actually"), QStringLiteral("so")}};
    return {};
}

QString FillerLexicon::settingsKey(const QString& language)
{
    char code[ULOC_LANG_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    const int length = uloc_getLanguage(language.toUtf8().constData(), code, sizeof code, &status);
    const QString found = U_SUCCESS(status) && length > 0 ? QString::fromLatin1(code, length) : language;
    return QStringLiteral("FillerLexicon.") + found;
}

FillerLexicon FillerLexicon::load(const QString& language, const SettingsStore& settings)
{
    const std::optional<QString> stored = settings.stringValue(settingsKey(language));
    if (stored) {
        const QJsonObject object = QJsonDocument::fromJson(stored->toUtf8()).object();
        const std::optional<QStringList> pure = SettingsStore::stringList(object.value(QLatin1String("pure")));
        const std::optional<QStringList> ambiguous = SettingsStore::stringList(object.value(QLatin1String("ambiguous")));
        if (pure && ambiguous)
            return {.pure = *pure, .ambiguous = *ambiguous};
    }
    return defaults(language);
}

void FillerLexicon::save(const FillerLexicon& lexicon, const QString& language, SettingsStore& settings)
{
    const QJsonObject object{{QStringLiteral("pure"), QJsonArray::fromStringList(lexicon.pure)},
                             {QStringLiteral("ambiguous"), QJsonArray::fromStringList(lexicon.ambiguous)}};
    settings.setString(settingsKey(language), QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

} // namespace vido
