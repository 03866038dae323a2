#include "teleprompter/ui/ScriptTextEdit.h"

#include "teleprompter/ui/ScriptBlocks.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>

namespace vido {

namespace {

// Kept in the block format, so that undo and redo restore it with the text.
constexpr int joinProperty = QTextFormat::UserProperty + 1;

QTextBlockFormat formatFor(ScriptBlocks::Join join)
{
    QTextBlockFormat format;
    if (join != ScriptBlocks::Join::line)
        format.setProperty(joinProperty, int(join));
    return format;
}

ScriptBlocks::Join joinBefore(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    return format.hasProperty(joinProperty) ? ScriptBlocks::Join(format.intProperty(joinProperty))
                                            : ScriptBlocks::Join::line;
}

} // namespace

ScriptTextEdit::ScriptTextEdit(QWidget* parent)
    : QPlainTextEdit(parent)
{
}

QString ScriptTextEdit::script() const
{
    return scriptBetween(0, document()->characterCount() - 1);
}

QString ScriptTextEdit::scriptBetween(int from, int to) const
{
    QString script;
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (block.position() > from)
            script += ScriptBlocks::joinText(joinBefore(block));
        const int start = std::max(from, block.position()) - block.position();
        const int end = std::min(to, block.position() + block.length() - 1) - block.position();
        script += QStringView(block.text()).sliced(start, end - start);
    }
    // Shift+Return breaks a line inside its block.
    script.replace(QChar::LineSeparator, u'\n');
    return script;
}

void ScriptTextEdit::setScript(const QString& script)
{
    const ScriptBlocks blocks = ScriptBlocks::cut(script, longestBlock);
    setPlainText(blocks.text);
    QTextDocument* document = this->document();
    // Marking the blocks is part of the replacement, not an edit of its own.
    document->setUndoRedoEnabled(false);
    QTextBlock block = document->begin().next();
    for (const ScriptBlocks::Join join : blocks.joins) {
        if (join != ScriptBlocks::Join::line)
            QTextCursor(block).setBlockFormat(formatFor(join));
        block = block.next();
    }
    document->setUndoRedoEnabled(true);
}

void ScriptTextEdit::insertScript(QTextCursor& cursor, const QString& script)
{
    const ScriptBlocks blocks = ScriptBlocks::cut(script, longestBlock);
    cursor.beginEditBlock();
    // The new blocks copy the format of the one they split: each gets its own.
    cursor.insertText(blocks.text);
    QTextBlock block = cursor.block();
    for (auto join = blocks.joins.crbegin(); join != blocks.joins.crend(); ++join) {
        QTextCursor(block).setBlockFormat(formatFor(*join));
        block = block.previous();
    }
    cursor.endEditBlock();
}

void ScriptTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::InsertParagraphSeparator && !isReadOnly()) {
        QTextCursor cursor = textCursor();
        insertScript(cursor, QStringLiteral("\n"));
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ScriptTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly() || !source || !source->hasText())
        return;
    QTextCursor cursor = textCursor();
    insertScript(cursor, source->text());
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData* ScriptTextEdit::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(scriptBetween(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

} // namespace vido

#include "moc_ScriptTextEdit.cpp"
