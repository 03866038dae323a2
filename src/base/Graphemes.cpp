#include "base/Graphemes.h"

#include <unicode/ubrk.h>

#include <algorithm>
#include <memory>

namespace vido {

namespace {

// ICU's character iterator, one per thread: Qt's own boundary finder splits a
// flag that follows another emoji.
UBreakIterator* characterIterator()
{
    struct Close {
        void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
    };
    thread_local const std::unique_ptr<UBreakIterator, Close> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        return std::unique_ptr<UBreakIterator, Close>(ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status));
    }();
    return iterator.get();
}

// Calls `keep(end)` with the end of each grapheme in turn until it answers false.
template <class F> void eachGraphemeEnd(const QString& text, F&& keep)
{
    UBreakIterator* iterator = characterIterator();
    UErrorCode status = U_ZERO_ERROR;
    if (!iterator || text.isEmpty())
        return;
    ubrk_setText(iterator, reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status))
        return;
    ubrk_first(iterator);
    for (int32_t end = ubrk_next(iterator); end != UBRK_DONE; end = ubrk_next(iterator)) {
        if (!keep(qsizetype(end)))
            break;
    }
    // The iterator must not keep pointing into the caller's text.
    ubrk_setText(iterator, nullptr, 0, &status);
}

qsizetype utf8Length(QStringView text)
{
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            bytes += 1;
        else if (c < 0x800)
            bytes += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            bytes += 4;
            ++i;
        } else
            bytes += 3; // a lone surrogate becomes U+FFFD
    }
    return bytes;
}

} // namespace

qsizetype graphemeCount(const QString& text)
{
    // Printable Latin-1 without anything that could join it: one character
    // each, the common case of caption words, counted without ICU.
    const bool plain = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x20 && u < 0x7f) || (u >= 0xa0 && u <= 0xff);
    });
    if (plain)
        return text.size();
    qsizetype count = 0;
    eachGraphemeEnd(text, [&](qsizetype) {
        ++count;
        return true;
    });
    return count;
}

QList<qsizetype> graphemeEnds(const QString& text)
{
    QList<qsizetype> ends;
    eachGraphemeEnd(text, [&](qsizetype end) {
        ends.append(end);
        return true;
    });
    return ends;
}

QString firstGraphemes(const QString& text, qsizetype count)
{
    qsizetype end = 0;
    qsizetype seen = 0;
    eachGraphemeEnd(text, [&](qsizetype next) {
        if (seen == count)
            return false;
        ++seen;
        end = next;
        return true;
    });
    return text.left(end);
}

QString graphemesWithinUtf8(const QString& text, qsizetype bytes)
{
    qsizetype end = 0;
    qsizetype used = 0;
    eachGraphemeEnd(text, [&](qsizetype next) {
        used += utf8Length(QStringView(text).mid(end, next - end));
        if (used > bytes)
            return false;
        end = next;
        return true;
    });
    return text.left(end);
}

} // namespace vido
