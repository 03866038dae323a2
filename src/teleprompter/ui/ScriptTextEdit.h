#pragma once

#include <QPlainTextEdit>

namespace vido {

// The script studio's text editor: takes scripts of megabytes on one line
// without a stall, its long lines held as blocks of bounded length
// (ScriptBlocks) that read back as the script they were made from.
class ScriptTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    // Characters per block, at most, where a line is cut.
    static constexpr qsizetype longestBlock = 2000;

    explicit ScriptTextEdit(QWidget* parent = nullptr);

    QString script() const;
    // Replaces the text, with nothing to undo.
    void setScript(const QString& script);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    QString scriptBetween(int from, int to) const;
    void insertScript(QTextCursor& cursor, const QString& script);
};

} // namespace vido
