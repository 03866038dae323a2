#include "ui/kit/WrappedLabel.h"

#include "ui/kit/WidgetColors.h"

namespace vido {

QLabel* wrappedLabel(const QString& text, const Theme::FontToken& font, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font.font());
    setTextColor(label, color);
    label->setWordWrap(true);
    return label;
}

} // namespace vido
