#pragma once

#include <QAccessibleWidget>

namespace vido {

// A control whose value is read as text, exactly as it shows it ("30 %",
// "120 ms", "0:12", the current item): Qt's bridge passes a value interface's
// number alone, never the text the control writes.
class ShownValueAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    ShownValueAccessible(QWidget* widget, QAccessible::Role role);

    virtual QString shownValue() const = 0;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    void selection(int, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override;
};

} // namespace vido
