#include "chapters/Graphemes.h"

#include <QTextBoundaryFinder>

namespace vido {

namespace {

// Calls `keep(end)` with the end of each grapheme in turn until it answers false.
template <class F> void eachGraphemeEnd(const QString& text, F&& keep)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() > 0)
        if (!keep(finder.position()))
            return;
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
