#include "teleprompter/ui/ScriptBlocks.h"
#include "teleprompter/ui/ScriptTextEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace vido {
namespace {

using Join = ScriptBlocks::Join;

QString blocksText(std::initializer_list<const char*> blocks)
{
    QStringList parts;
    for (const char* block : blocks)
        parts.append(QString::fromUtf8(block));
    return parts.join(QChar::ParagraphSeparator);
}

TEST(ScriptBlocks, LongLinesAreCutAtASpaceElseInsideTheWord)
{
    const struct {
        const char* name;
        QString script;
        QString blocks;
        QList<Join> joins;
    } cases[] = {
        {"empty", "", "", {}},
        {"short lines", "a\nb\r\nc\rd", blocksText({"a", "b", "c", "d"}), {Join::line, Join::line, Join::line}},
        {"at a space", "aaaa bbbb cccc dddd", blocksText({"aaaa bbbb", "cccc dddd"}), {Join::space}},
        {"the last space", "aa bb cc dd ee", blocksText({"aa bb cc", "dd ee"}), {Join::space}},
        {"a space too early", "a bcdefghijklmn", blocksText({"a bcdefghi", "jklmn"}), {Join::none}},
        {"one long word", "abcdefghijklmnopqrstuvwxy", blocksText({"abcdefghij", "klmnopqrst", "uvwxy"}),
         {Join::none, Join::none}},
        {"never inside a surrogate pair", "aaaaaaaaa\U0001F600bbbb", blocksText({"aaaaaaaaa", "\U0001F600bbbb"}),
         {Join::none}},
        {"never before a combining mark", "aaaaaaaaae\u0301bbbb", blocksText({"aaaaaaaaa", "e\u0301bbbb"}),
         {Join::none}},
        {"long lines between short ones", "kurz\naaaa bbbb cccc\nende",
         blocksText({"kurz", "aaaa bbbb", "cccc", "ende"}), {Join::line, Join::space, Join::line}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptBlocks blocks = ScriptBlocks::cut(c.script, 10);
        EXPECT_EQ(blocks.text, c.blocks);
        EXPECT_EQ(blocks.joins, c.joins);
        // The editor reads back what it was given, line ends as "\n".
        ScriptTextEdit editor;
        const QString script = QString(c.script).replace("\r\n", "\n").replace('\r', '\n');
        editor.setScript(script);
        EXPECT_EQ(editor.script(), script);
    }
}

// A line of 6000 characters: three blocks in the editor.
QString longLine()
{
    QString line;
    for (int i = 0; line.size() < 6000; ++i)
        line += QStringLiteral("Wort%1 ").arg(i);
    return line.left(6000);
}

TEST(ScriptTextEdit, EditsAcrossACutChangeTheScriptAsTheyLook)
{
    ScriptTextEdit editor;
    editor.show();
    const QString line = longLine();
    editor.setScript(line);
    ASSERT_GE(editor.document()->blockCount(), 3);
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next())
        EXPECT_LE(block.length() - 1, ScriptTextEdit::longestBlock);
    EXPECT_FALSE(editor.document()->isUndoAvailable());

    // Backspace at the start of a cut's block takes the space it stands for.
    const QTextBlock second = editor.document()->begin().next();
    const int cut = second.position() - 1;
    ASSERT_EQ(line[cut], u' ');
    QTextCursor cursor(second);
    editor.setTextCursor(cursor);
    QTest::keyClick(&editor, Qt::Key_Backspace);
    EXPECT_EQ(editor.script(), QString(line).remove(cut, 1));
    editor.undo();
    EXPECT_EQ(editor.script(), line);

    // Return inside a cut's block is a line break of the script; it undoes in one step.
    cursor.setPosition(second.position() + 3);
    editor.setTextCursor(cursor);
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_EQ(editor.script(), QString(line).insert(cut + 4, u'\n'));
    QTest::keyClick(&editor, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(editor.script(), QString(line).insert(cut + 4, QStringLiteral("\n\n")));
    editor.undo();
    editor.undo();
    EXPECT_EQ(editor.script(), line);

    // Copied across a cut: the script's text; pasted: cut again, read back whole.
    cursor.setPosition(cut - 2);
    cursor.setPosition(cut + 3, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    editor.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), line.mid(cut - 2, 5));
    cursor.setPosition(editor.document()->characterCount() - 1);
    editor.setTextCursor(cursor);
    auto pasted = std::make_unique<QMimeData>();
    pasted->setText(QStringLiteral("\n") + line);
    QApplication::clipboard()->setMimeData(pasted.release());
    editor.paste();
    EXPECT_EQ(editor.script(), line + u'\n' + line);
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next())
        EXPECT_LE(block.length() - 1, ScriptTextEdit::longestBlock);
    editor.undo();
    EXPECT_EQ(editor.script(), line);
}

} // namespace
} // namespace vido
