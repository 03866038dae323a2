#pragma once

#include <QList>
#include <QString>

namespace vido {

// A script as the text editor holds it. The editor lays out a whole block
// whenever it changes, so one line of megabytes takes seconds per key: long
// lines are cut into blocks of bounded length. A cut stands for the space
// it replaced, or for nothing where a word is longer than a block.
struct ScriptBlocks {
    // What the break before a block stands for.
    enum class Join { line, space, none };

    // The blocks, each break a paragraph separator.
    QString text;
    // One per break, in order.
    QList<Join> joins;

    // Lines longer than `longest` are cut, at a space in their last half
    // where there is one; "\r\n", "\r", "\n" and paragraph separators break
    // lines as the editor's document does.
    static ScriptBlocks cut(const QString& script, qsizetype longest);
    // What a break stands for in the script.
    static QString joinText(Join join);
};

} // namespace vido
