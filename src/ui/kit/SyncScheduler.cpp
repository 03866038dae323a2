#include "ui/kit/SyncScheduler.h"

#include <QTimer>

namespace vido {

void SyncScheduler::schedule()
{
    if (pending_)
        return;
    pending_ = true;
    QTimer::singleShot(0, owner_, [this] {
        if (pending_)
            sync_();
    });
}

} // namespace vido
