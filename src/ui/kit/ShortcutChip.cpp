#include "ui/kit/ShortcutChip.h"

#include "ui/kit/ControlsAccessibility.h"
#include "ui/theme/Theme.h"

#include <QPainter>

namespace vido {

namespace {

constexpr double chipFillOpacity = 0.2;

} // namespace

ShortcutChip::ShortcutChip(const QString& keys, QWidget* parent)
    : QWidget(parent)
    , keys_(keys)
{
    hideFromAccessibility(this);
    setFont(Theme::TypeScale::caption.font());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ShortcutChip::setKeys(const QString& keys)
{
    keys_ = keys;
    updateGeometry();
    update();
}

QSize ShortcutChip::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(keys_) + 2 * qRound(Theme::Space::six),
            metrics.height() + 2 * qRound(Theme::Space::four)};
}

QSize ShortcutChip::minimumSizeHint() const { return sizeHint(); }

void ShortcutChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::white(chipFillOpacity));
    painter.drawRoundedRect(rect(), Theme::Radius::five, Theme::Radius::five);
    painter.setPen(Theme::textPrimary);
    painter.drawText(rect(), Qt::AlignCenter, keys_);
}

} // namespace vido

#include "moc_ShortcutChip.cpp"
