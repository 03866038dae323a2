#include "ui/kit/ShownValueAccessible.h"

namespace vido {

ShownValueAccessible::ShownValueAccessible(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

void* ShownValueAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ShownValueAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return shownValue();
    return QAccessibleWidget::text(t);
}

QString ShownValueAccessible::text(int startOffset, int endOffset) const
{
    return shownValue().mid(startOffset, endOffset - startOffset);
}

int ShownValueAccessible::characterCount() const { return int(shownValue().size()); }

void ShownValueAccessible::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
}

QString ShownValueAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace vido
