#include "ui/kit/ColourWell.h"

#include "ui/kit/ControlPainting.h"
#include "ui/theme/Theme.h"

#include <QColorDialog>
#include <QPainter>
#include <cmath>

namespace vido {

std::optional<QColor> pickedColour(const QColor& picked)
{
    if (!picked.isValid())
        return std::nullopt;
    const QColor rgb = picked.toExtendedRgb();
    const float red = rgb.redF();
    const float green = rgb.greenF();
    const float blue = rgb.blueF();
    if (!std::isfinite(red) || !std::isfinite(green) || !std::isfinite(blue))
        return std::nullopt;
    return QColor::fromRgbF(red, green, blue, 1.0f);
}

ColourWell::ColourWell(const QString& title, QWidget* parent)
    : QAbstractButton(parent)
{
    setAccessibleName(title);
    setToolTip(title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &ColourWell::openPanel);
}

void ColourWell::setColour(const QColor& colour)
{
    colour_ = colour;
    update();
}

void ColourWell::openPanel()
{
    if (panel_)
        return;
    panel_ = new QColorDialog(colour_.toRgb(), this);
    panel_->setOption(QColorDialog::DontUseNativeDialog);
    panel_->setOption(QColorDialog::ShowAlphaChannel, false);
    panel_->setWindowTitle(accessibleName());
    panel_->setAttribute(Qt::WA_DeleteOnClose);
    connect(panel_, &QColorDialog::colorSelected, this, &ColourWell::pick);
    connect(panel_, &QDialog::finished, this, [this] { gesture_.end(); });
    gesture_.begin();
    panel_->open();
}

void ColourWell::pick(const QColor& picked)
{
    const std::optional<QColor> colour = pickedColour(picked);
    if (!colour)
        return;
    setColour(*colour);
    emit colourPicked(*colour);
}

QSize ColourWell::sizeHint() const { return QSize(44, int(Theme::Editor::rowHeight) - 6); }

void ColourWell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.4);
    QColor shown = colour_.toRgb();
    shown.setAlpha(255);
    paintRoundedCard(painter, QRectF(rect()), Theme::Radius::five, shown, Theme::strongBorder);
}

} // namespace vido
