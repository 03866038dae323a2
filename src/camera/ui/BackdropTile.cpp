#include "camera/ui/BackdropTile.h"

#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace vido {

BackdropTile::BackdropTile(VideoFraming::Backdrop backdrop, QWidget* parent)
    : QAbstractButton(parent)
    , backdrop_(backdrop)
{
    setAccessibleName(title(backdrop_));
    setToolTip(title(backdrop_));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void BackdropTile::setSelected(bool selected)
{
    if (selected_ == selected)
        return;
    selected_ = selected;
    setAccessibleDescription(selected ? tr("ausgewählt") : QString());
    update();
}

void BackdropTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const QRectF face((width() - side) / 2, (height() - side) / 2, side, side);
    const double radius = Theme::Editor::swatchRadius;

    const std::string_view raw = rawValue(backdrop_);
    const std::optional<QList<QColor>> colours =
        Theme::Editor::backdropGradients(QString::fromLatin1(raw.data(), qsizetype(raw.size())));
    QLinearGradient gradient(face.bottomLeft(), face.topRight());
    const QList<QColor> stops = colours.value_or(QList<QColor>{Theme::elevated});
    for (qsizetype i = 0; i < stops.size(); ++i)
        gradient.setColorAt(stops.size() == 1 ? 0 : double(i) / double(stops.size() - 1), stops[i]);
    if (stops.size() == 1)
        gradient.setColorAt(1, stops[0]);
    QPainterPath shape;
    shape.addRoundedRect(face, radius, radius);
    painter.fillPath(shape, gradient);

    const double line = selected_ ? 2 : 1;
    painter.setPen(QPen(selected_ ? Theme::Editor::accentLight : Theme::border, line));
    painter.drawRoundedRect(face.adjusted(line / 2, line / 2, -line / 2, -line / 2), radius - line / 2,
                            radius - line / 2);

    const int mark = 16;
    const QRectF corner(face.right() - 4 - mark, face.bottom() - 4 - mark, mark, mark);
    if (selected_) {
        // The filled check in two colours: the check in onAccent on a canvas disc,
        // so it shows on the light backdrops too.
        const double inset = mark * 2.5 / 24;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::canvas);
        painter.drawEllipse(corner.adjusted(inset, inset, -inset, -inset));
        const int check = mark - 4;
        painter.drawPixmap(corner.topLeft() + QPointF(2, 2),
                           symbolPixmap(QStringLiteral("checkmark"), check, Theme::onAccent, devicePixelRatioF()));
    } else if (backdrop_ == VideoFraming::Backdrop::image)
        painter.drawPixmap(corner.topLeft(),
                           symbolPixmap(QStringLiteral("photo"), mark, Theme::textPrimary, devicePixelRatioF()));
}

} // namespace vido

#include "moc_BackdropTile.cpp"
