#include "audio/engine/dsp/AudioBackground.h"

namespace vido {

QThreadPool& audioUtilityPool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setThreadPriority(QThread::LowPriority);
        return p;
    }();
    return *pool;
}

} // namespace vido
