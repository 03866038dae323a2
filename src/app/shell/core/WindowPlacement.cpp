#include "app/shell/core/WindowPlacement.h"

#include <algorithm>

namespace vido {

QRect firstWindowGeometry(QSize wanted, QSize least, const QMargins& frame, const QRect& workArea)
{
    const QRect room = workArea.marginsRemoved(frame);
    const QSize size = wanted.boundedTo(room.size()).expandedTo(least);
    const QPoint offset(std::max(0, (room.width() - size.width()) / 2), std::max(0, (room.height() - size.height()) / 2));
    return QRect(room.topLeft() + offset, size);
}

} // namespace vido
