#include "ui/kit/Panel.h"

#include "ui/kit/ControlPainting.h"

#include <QPainter>
#include <QVBoxLayout>

namespace vido {

Panel::Panel(double padding, QWidget* parent)
    : QWidget(parent)
    , layout_(new QVBoxLayout(this))
{
    const int p = qRound(padding);
    layout_->setContentsMargins(p, p, p, p);
}

void Panel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintRoundedCard(painter, rect(), Theme::Radius::twelve, Theme::surface, Theme::hairline);
}

} // namespace vido

#include "moc_Panel.cpp"
