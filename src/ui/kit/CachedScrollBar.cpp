#include "ui/kit/CachedScrollBar.h"

#include <QDataStream>
#include <QPainter>
#include <QStyleOptionSlider>

namespace vido {

namespace {

// What the style's drawing of a part may depend on, but for where the handle stands.
QByteArray keyOf(const QStyle* style, const QStyleOptionSlider& option, QStyle::SubControls part, const QSize& size,
                 qreal ratio)
{
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << quintptr(style) << int(part) << size << ratio << int(option.state) << int(option.activeSubControls)
        << int(option.orientation) << option.palette.cacheKey() << option.direction
        << (option.sliderValue == option.minimum) << (option.sliderValue == option.maximum);
    return key;
}

} // namespace

CachedScrollBar::CachedScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
}

const QPixmap& CachedScrollBar::piece(Piece& cache, const QStyleOptionSlider& option, QStyle::SubControls part,
                                      const QRect& area)
{
    const qreal ratio = devicePixelRatioF();
    const QByteArray key = keyOf(style(), option, part, area.size(), ratio);
    if (cache.key != key || cache.picture.isNull()) {
        cache.key = key;
        cache.picture = QPixmap(area.size() * ratio);
        cache.picture.setDevicePixelRatio(ratio);
        cache.picture.fill(Qt::transparent);
        QPainter painter(&cache.picture);
        painter.translate(-area.topLeft());
        QStyleOptionSlider only = option;
        only.subControls = part;
        style()->drawComplexControl(QStyle::CC_ScrollBar, &only, &painter, this);
    }
    return cache.picture;
}

void CachedScrollBar::paintEvent(QPaintEvent* event)
{
    if (underMouse() || isSliderDown() || style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this)) {
        QScrollBar::paintEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    QPainter painter(this);
    painter.drawPixmap(0, 0, piece(groove_, option, QStyle::SubControls(QStyle::SC_All).setFlag(QStyle::SC_ScrollBarSlider, false), rect()));
    // The style may draw a line or two beyond the handle's own area.
    const QRect handle = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    if (!handle.isValid())
        return;
    // One picture serves every position of the handle. The arrows lie
    // above it, as the style draws them after the handle.
    const QRect around = handle.adjusted(-2, -2, 2, 2);
    QRegion open(rect());
    for (const QStyle::SubControl arrow : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine})
        open -= style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, this);
    painter.setClipRegion(open);
    painter.drawPixmap(around.topLeft(), piece(handle_, option, QStyle::SC_ScrollBarSlider, around));
}

} // namespace vido
