#include "privacy/LookAlikes.h"

#include <QList>

namespace vido::LookAlikes {

namespace {

// A group of look-alikes as a class, or nothing for other characters.
QString groupOf(char16_t c)
{
    switch (c) {
    case u'0': case u'O': case u'o': return QStringLiteral("[0Oo]");
    case u'1': case u'l': case u'I': case u'|': return QStringLiteral("[1lI|]");
    case u'5': case u'S': case u's': return QStringLiteral("[5Ss]");
    case u'8': case u'B': return QStringLiteral("[8B]");
    default: return {};
    }
}

// The digit a letter is mistaken for, or 0.
char16_t digitFor(char16_t c)
{
    switch (c) {
    case u'O': case u'o': return u'0';
    case u'l': case u'I': case u'|': return u'1';
    case u'S': case u's': return u'5';
    case u'B': return u'8';
    default: return 0;
    }
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isSeparator(char16_t c) { return c == u' ' || c == u'-' || c == u'/' || c == u'.'; }

struct Run {
    qsizetype start;
    qsizetype end;
    bool hasDigit;
};

// A lone group of look-alikes ("OO") is read as digits only beside a
// group with digits; longer ones are words.
constexpr qsizetype longestLoneGroup = 4;

} // namespace

QString digitReading(const QString& text)
{
    QList<Run> runs;
    for (qsizetype i = 0; i < text.size();) {
        const char16_t c = text[i].unicode();
        if (!isDigit(c) && !digitFor(c)) {
            ++i;
            continue;
        }
        Run run{i, i, false};
        while (run.end < text.size() && (isDigit(text[run.end].unicode()) || digitFor(text[run.end].unicode()))) {
            run.hasDigit = run.hasDigit || isDigit(text[run.end].unicode());
            ++run.end;
        }
        runs.append(run);
        i = run.end;
    }
    const auto standsAlone = [&](const Run& run) {
        return (run.start == 0 || isSeparator(text[run.start - 1].unicode()))
            && (run.end == text.size() || isSeparator(text[run.end].unicode()));
    };
    QString reading = text;
    for (qsizetype r = 0; r < runs.size(); ++r) {
        const Run& run = runs[r];
        bool converts = run.hasDigit;
        if (!converts && run.end - run.start <= longestLoneGroup && standsAlone(run)) {
            const bool before = r > 0 && runs[r - 1].hasDigit && runs[r - 1].end + 1 == run.start;
            const bool after = r + 1 < runs.size() && runs[r + 1].hasDigit && run.end + 1 == runs[r + 1].start;
            converts = before || after;
        }
        if (!converts)
            continue;
        for (qsizetype i = run.start; i < run.end; ++i) {
            if (const char16_t digit = digitFor(reading[i].unicode()))
                reading[i] = QChar(digit);
        }
    }
    return reading;
}

QString termPattern(const QString& term)
{
    QString pattern;
    for (const char32_t c : term.toUcs4()) {
        const QString group = c < 0x10000 ? groupOf(char16_t(c)) : QString();
        if (!group.isEmpty())
            pattern += group;
        else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            pattern += QChar(char16_t(c));
        else
            pattern += QStringLiteral("\\x{%1}").arg(uint(c), 0, 16);
    }
    return pattern;
}

QString patternWithLookAlikes(const QString& pattern)
{
    QString out;
    const qsizetype n = pattern.size();
    qsizetype i = 0;
    // Copies through the first `close` from `from` on (inclusive), or to the end.
    const auto copyThrough = [&](qsizetype from, char16_t close) {
        qsizetype end = pattern.indexOf(QChar(close), from);
        end = end < 0 ? n : end + 1;
        out += pattern.mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const char16_t c = pattern[i].unicode();
        if (c == u'\\') {
            if (i + 1 >= n) {
                out += pattern.mid(i);
                break;
            }
            const char16_t next = pattern[i + 1].unicode();
            if (next == u'Q') {
                const qsizetype end = pattern.indexOf(QStringLiteral("\\E"), i + 2);
                const qsizetype stop = end < 0 ? n : end + 2;
                out += pattern.mid(i, stop - i);
                i = stop;
            } else if (i + 2 < n && pattern[i + 2] == u'{') {
                copyThrough(i + 2, u'}'); // \p{…}, \x{…}, \N{…}
            } else {
                // The escape and what belongs to it: octal, hex and code-point digits.
                qsizetype end = i + 2;
                while (end < n && (next == u'x' || next == u'u' || next == u'U' || isDigit(next))
                       && (pattern[end].isDigit() || (pattern[end].toLower() >= u'a' && pattern[end].toLower() <= u'f')))
                    ++end;
                if (next == u'c' && end < n)
                    ++end;
                out += pattern.mid(i, end - i);
                i = end;
            }
        } else if (c == u'[') {
            // Classes as written, nested ones and escapes inside included.
            int depth = 0;
            qsizetype end = i;
            for (; end < n; ++end) {
                const char16_t d = pattern[end].unicode();
                if (d == u'\\') {
                    ++end;
                } else if (d == u'[') {
                    ++depth;
                } else if (d == u']' && end > i + 1 && !(end == i + 2 && pattern[i + 1] == u'^')) {
                    if (--depth == 0)
                        break;
                }
            }
            end = std::min(end + 1, n);
            out += pattern.mid(i, end - i);
            i = end;
        } else if (c == u'{') {
            copyThrough(i, u'}');
        } else if (c == u'(' && i + 1 < n && pattern[i + 1] == u'?') {
            // Group syntax: flags, names, look-arounds and comments.
            qsizetype end = i + 2;
            if (end < n && pattern[end] == u'#') {
                copyThrough(end, u')');
                continue;
            }
            if (end < n && pattern[end] == u'<' && end + 1 < n && pattern[end + 1] != u'=' && pattern[end + 1] != u'!') {
                copyThrough(end, u'>');
                continue;
            }
            while (end < n && pattern[end] != u':' && pattern[end] != u')' && pattern[end] != u'('
                   && (pattern[end].isLetter() || pattern[end] == u'-' || pattern[end] == u'<' || pattern[end] == u'='
                       || pattern[end] == u'!' || pattern[end] == u'>'))
                ++end;
            out += pattern.mid(i, end - i);
            i = end;
        } else {
            const QString group = groupOf(c);
            out += group.isEmpty() ? QString(QChar(c)) : group;
            ++i;
        }
    }
    return out;
}

} // namespace vido::LookAlikes
