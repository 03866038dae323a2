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
    // Extended RGB holds half floats, which shift 8-bit components; only a
    // colour outside 0…1 needs it.
    QColor rgb = picked.spec() == QColor::ExtendedRgb ? picked : picked.toRgb();
    if (!std::isfinite(rgb.redF()) || !std::isfinite(rgb.greenF()) || !std::isfinite(rgb.blueF()))
        return std::nullopt;
    rgb.setAlphaF(1.0f);
    return rgb;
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
    // The panel works in 8-bit components: OK without a change is no pick.
    if (!colour || (colour->spec() == QColor::Rgb && colour_.isValid() && colour->rgb() == colour_.rgb()))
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

#include "moc_ColourWell.cpp"
