#include "ui/kit/SelectableLabel.h"

#include <QEvent>

namespace vido {

SelectableLabel::SelectableLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
    setCursor(Qt::IBeamCursor);
}

int SelectableLabel::heightForWidth(int width) const
{
    if (width != measuredWidth_ || text() != measured_) {
        measured_ = text();
        measuredWidth_ = width;
        measuredHeight_ = QLabel::heightForWidth(width);
    }
    return measuredHeight_;
}

void SelectableLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        measuredWidth_ = -1;
    QLabel::changeEvent(event);
}

void SelectableLabel::enterEvent(QEnterEvent* event)
{
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    QLabel::enterEvent(event);
}

void SelectableLabel::leaveEvent(QEvent* event)
{
    if (!hasSelectedText())
        setTextInteractionFlags(Qt::NoTextInteraction);
    QLabel::leaveEvent(event);
}

} // namespace vido
