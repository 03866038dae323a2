#include "ui/kit/EditorIconButton.h"

#include "ui/kit/Symbols.h"

#include <QPainter>

namespace vido {

EditorIconButton::EditorIconButton(const QString& title, const QString& icon, const std::optional<QString>& tooltip,
                                   double size, QWidget* parent)
    : QAbstractButton(parent)
    , icon_(icon)
    , side_(qRound(size))
{
    setAccessibleName(title);
    setToolTip(tooltip.value_or(title));
    setFixedSize(side_, side_);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::TabFocus);
}

QSize EditorIconButton::sizeHint() const { return {side_, side_}; }

void EditorIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A symbol at body size stands about a quarter taller than its text.
    const int glyph = qRound(Theme::TypeScale::body.size * 1.25);
    const QColor color = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    const qreal ratio = devicePixelRatioF();
    if (pixmapSize_ != glyph || pixmapColor_ != color.rgba() || pixmapRatio_ != ratio) {
        pixmap_ = symbolPixmap(icon_, glyph, color, ratio);
        pixmapSize_ = glyph;
        pixmapColor_ = color.rgba();
        pixmapRatio_ = ratio;
    }
    const QRect target((width() - glyph) / 2, (height() - glyph) / 2, glyph, glyph);
    painter.drawPixmap(target, pixmap_);
}

} // namespace vido

#include "moc_EditorIconButton.cpp"
