#include "speech/fillers/FillerLexicon.h"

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

} // namespace vido
