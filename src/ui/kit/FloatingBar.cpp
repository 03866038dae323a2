#include "ui/kit/FloatingBar.h"

#include "ui/kit/ControlPainting.h"
#include "ui/theme/Theme.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>

namespace vido {

namespace {

constexpr double barFillOpacity = 0.82;

} // namespace

FloatingBar::FloatingBar(QWidget* parent)
    : QWidget(parent)
    , layout_(new QHBoxLayout(this))
{
    const int p = qRound(Theme::Space::eight);
    layout_->setContentsMargins(p, p, p, p);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(Theme::Shadow::color);
    shadow->setBlurRadius(Theme::Shadow::radius);
    shadow->setOffset(0, Theme::Shadow::offsetY);
    setGraphicsEffect(shadow);
}

void FloatingBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor fill = Theme::raised;
    fill.setAlphaF(barFillOpacity);
    paintRoundedCard(painter, rect(), Theme::Radius::eighteen, fill, Theme::border);
}

} // namespace vido

#include "moc_FloatingBar.cpp"
