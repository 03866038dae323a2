#include "ui/kit/ScrollingColumn.h"

#include <QScrollArea>
#include <QStyle>

namespace vido {

QWidget* scrollingColumn(QWidget* column, int width, QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->viewport()->setAutoFillBackground(false);
    area->setFixedWidth(width + area->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    column->setAutoFillBackground(false);
    column->setFixedWidth(width);
    area->setWidget(column);
    return area;
}

} // namespace vido
