#include "platform/language/LanguageNames.h"

#include <QLocale>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace vido {

QString languageDisplayName(const QString& identifier)
{
    icu::UnicodeString name;
    icu::Locale(identifier.toUtf8().constData()).getDisplayName(icu::Locale(QLocale().name().toUtf8().constData()), name);
    const QString shown = QString::fromUtf16(reinterpret_cast<const char16_t*>(name.getBuffer()), name.length());
    return shown.isEmpty() ? identifier : shown;
}

} // namespace vido
