#include "app/WrappedLabel.h"

namespace vido {

QLabel* wrappedLabel(const QString& text, const Theme::FontToken& font, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font.font());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setWordWrap(true);
    return label;
}

} // namespace vido
