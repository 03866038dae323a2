#include "ui/kit/DividerLine.h"

#include <QFrame>

namespace vido {

QFrame* dividerLine(Qt::Orientation orientation, QWidget* parent)
{
    auto* line = new QFrame(parent);
    if (orientation == Qt::Horizontal) {
        line->setFrameShape(QFrame::HLine);
        line->setFixedHeight(1);
    } else {
        line->setFrameShape(QFrame::VLine);
        line->setFixedWidth(1);
    }
    return line;
}

} // namespace vido
