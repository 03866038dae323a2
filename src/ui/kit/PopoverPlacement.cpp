#include "ui/kit/PopoverPlacement.h"

#include <algorithm>

namespace vido {

QPoint popoverOrigin(const QRect& anchor, const QSize& size, const QRect& screen)
{
    const int x = std::clamp(anchor.left(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width()));
    int y = anchor.bottom() + 1;
    if (y + size.height() > screen.bottom() + 1) {
        const int above = anchor.top() - size.height();
        // Taller than the room on either side: as low as the screen allows.
        y = above >= screen.top() ? above : std::max(screen.top(), screen.bottom() + 1 - size.height());
    }
    return {x, y};
}

} // namespace vido
