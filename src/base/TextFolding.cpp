#include "base/TextFolding.h"

#include "base/Graphemes.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace vido::TextFolding {

namespace {

icu::UnicodeString unicode(const QString& text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

QString qt(const icu::UnicodeString& text)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text.getBuffer()), text.length());
}

// A grapheme counts by its first code point: a letter, or any kind of number.
bool isWordCharacter(QStringView grapheme)
{
    const char32_t c = grapheme.isEmpty() ? 0 : grapheme.toUcs4().value(0);
    if (u_hasBinaryProperty(UChar32(c), UCHAR_ALPHABETIC))
        return true;
    const int32_t mask = U_GET_GC_MASK(UChar32(c));
    return (mask & U_GC_N_MASK) != 0;
}

} // namespace

QString folded(const QString& text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return text.toCaseFolded();
    const icu::UnicodeString decomposed = nfd->normalize(unicode(text), status);
    icu::UnicodeString bare;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        if (u_charType(c) != U_NON_SPACING_MARK)
            bare.append(c);
        i += U16_LENGTH(c);
    }
    bare.foldCase(U_FOLD_CASE_DEFAULT);
    const icu::UnicodeString composed = nfc->normalize(bare, status);
    return U_FAILURE(status) ? text.toCaseFolded() : qt(composed);
}

QStringList words(const QString& text, QStringView kept)
{
    QStringList pieces;
    qsizetype start = 0;
    qsizetype begin = 0;
    for (const qsizetype end : graphemeEnds(text)) {
        const QStringView grapheme = QStringView(text).mid(begin, end - begin);
        const bool inWord = isWordCharacter(grapheme) || (grapheme.size() == 1 && kept.contains(grapheme.front()));
        if (!inWord) {
            if (begin > start)
                pieces.append(text.mid(start, begin - start));
            start = end;
        }
        begin = end;
    }
    if (text.size() > start)
        pieces.append(text.mid(start));
    return pieces;
}

QStringList graphemes(const QString& text)
{
    QStringList list;
    qsizetype begin = 0;
    for (const qsizetype end : graphemeEnds(text)) {
        list.append(text.mid(begin, end - begin));
        begin = end;
    }
    return list;
}

} // namespace vido::TextFolding
