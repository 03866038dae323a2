#include "platform/language/LanguageRecognizer.h"

#include <cld2/public/compact_lang_det.h>

namespace vido {

std::optional<QString> dominantLanguage(const QString& text)
{
    const QByteArray utf8 = text.trimmed().toUtf8();
    if (utf8.isEmpty())
        return std::nullopt;
    bool reliable = false;
    int valid = 0;
    const CLD2::Language language =
        CLD2::DetectLanguageCheckUTF8(utf8.constData(), static_cast<int>(utf8.size()), true, &reliable, &valid);
    if (language == CLD2::UNKNOWN_LANGUAGE)
        return std::nullopt;
    return QString::fromLatin1(CLD2::LanguageCode(language));
}

} // namespace vido
