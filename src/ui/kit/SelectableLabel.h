#pragma once

#include <QLabel>

namespace vido {

// A word-wrapped label whose text the mouse can select. Selecting is on while
// the pointer is over it or text is selected: a selectable label keeps its
// text as a document, which costs far more to set and paint than plain text,
// and the long texts shown this way change with many edits.
class SelectableLabel : public QLabel {
public:
    explicit SelectableLabel(const QString& text, QWidget* parent = nullptr);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

} // namespace vido
