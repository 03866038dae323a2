#include "teleprompter/ui/ScriptBlocks.h"

namespace vido {

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

// Where the line [start, end) is cut after `start`, and what the cut stands for.
std::pair<qsizetype, ScriptBlocks::Join> cutPoint(const QString& script, qsizetype start, qsizetype longest)
{
    const qsizetype last = start + longest;
    for (qsizetype at = last; at > start + longest / 2; --at)
        if (script[at] == u' ')
            return {at, ScriptBlocks::Join::space};
    // Inside a word: never between the halves of a surrogate pair or before a combining mark.
    qsizetype at = last;
    while (at > start + 1 && (script[at].isLowSurrogate() || script[at].isMark()))
        --at;
    return {at, ScriptBlocks::Join::none};
}

} // namespace

ScriptBlocks ScriptBlocks::cut(const QString& script, qsizetype longest)
{
    ScriptBlocks blocks;
    blocks.text.reserve(script.size() + script.size() / std::max<qsizetype>(longest, 1) + 1);
    qsizetype start = 0;
    while (true) {
        qsizetype end = start;
        while (end < script.size() && !isLineBreak(script[end]))
            ++end;
        while (end - start > longest) {
            const auto [at, join] = cutPoint(script, start, longest);
            blocks.text += QStringView(script).sliced(start, at - start);
            blocks.text += QChar::ParagraphSeparator;
            blocks.joins.append(join);
            start = join == Join::space ? at + 1 : at;
        }
        blocks.text += QStringView(script).sliced(start, end - start);
        if (end == script.size())
            break;
        blocks.text += QChar::ParagraphSeparator;
        blocks.joins.append(Join::line);
        start = end + (script[end] == u'\r' && end + 1 < script.size() && script[end + 1] == u'\n' ? 2 : 1);
    }
    return blocks;
}

QString ScriptBlocks::joinText(Join join)
{
    switch (join) {
    case Join::line:
        return QStringLiteral("\n");
    case Join::space:
        return QStringLiteral(" ");
    case Join::none:
        break;
    }
    return {};
}

} // namespace vido
