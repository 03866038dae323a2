#pragma once

#include <QLabel>

namespace vido {

// A word-wrapped label whose text the mouse can select. Selecting is on while
// the pointer is over it or text is selected: a selectable label keeps its
// text as a document, which costs far more to set and paint than plain text,
// and the long texts shown this way change with many edits. Its height for a
// width is kept until the text or the font changes: nested layouts ask for it
// several times in one pass, and a long text is wrapped anew for each.
class SelectableLabel : public QLabel {
public:
    explicit SelectableLabel(const QString& text, QWidget* parent = nullptr);

    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    mutable QString measured_;
    mutable int measuredWidth_ = -1;
    mutable int measuredHeight_ = 0;
};

} // namespace vido
