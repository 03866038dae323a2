#include "editor/timeline/TimelineZoomStrip.h"

#include "editor/timeline/ZoomBlocks.h"
#include "ui/theme/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace vido {

TimelineZoomStrip::TimelineZoomStrip(QWidget* parent)
    : TiledRow(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TimelineZoomStrip::setInputs(const QList<ZoomSegment>& segments, double duration,
                                  const std::optional<Uuid>& selected, bool enabled)
{
    if (inputsVersion_ > 0 && segments == segments_ && duration == duration_ && selected == selected_
        && enabled == enabled_)
        return;
    segments_ = segments;
    duration_ = duration;
    selected_ = selected;
    enabled_ = enabled;
    setDrawingKey(QByteArray::number(++inputsVersion_));
}

void TimelineZoomStrip::drawTile(QPainter& painter, const QRect& tile) const
{
    painter.translate(tile.x(), 0);
    painter.setFont(Theme::TypeScale::caption.font());
    for (const ZoomBlocks::StripRect& block : ZoomBlocks::stripRects(segments_, duration_, selected_, enabled_, width(),
                                                                     tile.x(), tile.width(), height())) {
        // A zoom of a pixel or less (an hour seen whole) has no corners to round.
        if (block.rect.width() < 2) {
            painter.fillRect(block.rect, block.active ? Theme::accent : Theme::control);
            continue;
        }
        QPainterPath shape;
        shape.addRoundedRect(block.rect, Theme::Radius::eight, Theme::Radius::eight);
        painter.fillPath(shape, block.active ? Theme::accent : Theme::control);
        if (block.label.isEmpty())
            continue;
        painter.save();
        painter.setClipPath(shape);
        painter.setPen(Theme::onAccent);
        painter.drawText(block.rect.adjusted(Theme::Space::eight, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, block.label);
        painter.restore();
    }
}

} // namespace vido
