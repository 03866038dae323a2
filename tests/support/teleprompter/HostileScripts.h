#pragma once

#include <QByteArray>
#include <QList>

namespace vido::test {

// Script files that make a careless reader slow: a short piece repeated to
// `bytes`, between a head and a tail. Each has the file name extension that
// chooses its reader.
struct HostileScript {
    const char* name;
    const char* extension;
    QByteArray bytes;
};

// Script files that make a careless reader slow: `opening` repeated, then
// `middle`, then `closing` as often as `opening`, to about `bytes`.
inline QList<HostileScript> hostileScripts(qsizetype bytes)
{
    struct Pattern {
        const char* name;
        const char* extension;
        QByteArray head, opening, middle, closing, tail;
    };
    const Pattern patterns[] = {
        {"ampersands", "md", {}, "&", {}, {}, {}},
        {"angle brackets", "md", {}, "<", {}, {}, {}},
        {"links", "md", {}, "[Link](https://vido.example/seite \"Titel\") ", {}, {}, "Ende"},
        {"unfinished links", "md", {}, "[a](b", {}, {}, {}},
        {"unfinished titles", "md", {}, "[a](b (c ", {}, {}, ")"},
        {"open brackets, then links", "md", {}, "[", {}, "[a](b)", {}},
        {"nested images", "md", {}, "![", "a", "](b)", {}},
        {"emphasis runs", "md", {}, "*_", "a", "_*", {}},
        {"unclosed code spans", "md", {}, "`a``b", {}, {}, {}},
        {"emphasis and links", "md", {}, "**fett** _kursiv_ [a](b) ", {}, {}, "Ende"},
        {"one long line", "md", {}, "Ein langer Satz ohne Zeilenende, ", {}, {}, "Ende"},
        {"plain text", "txt", {}, "Eine Zeile Text.\n", {}, {}, {}},
        {"RTF groups", "rtf", "{\\rtf1\\ansi\\ansicpg1251 ", "{\\b \\'cf}", {}, {}, "}"},
        {"RTF control words", "rtf", "{\\rtf1 ", "\\par\\tab\\u8364?\\'e4", {}, {}, "}"},
    };
    QList<HostileScript> scripts;
    for (const Pattern& p : patterns) {
        const qsizetype pair = p.opening.size() + p.closing.size();
        const qsizetype times = (bytes - p.head.size() - p.middle.size() - p.tail.size()) / pair;
        QByteArray body;
        body.reserve(bytes);
        body += p.head;
        for (qsizetype i = 0; i < times; ++i)
            body += p.opening;
        body += p.middle;
        for (qsizetype i = 0; i < times; ++i)
            body += p.closing;
        body += p.tail;
        scripts.append({p.name, p.extension, body});
    }
    return scripts;
}

} // namespace vido::test
