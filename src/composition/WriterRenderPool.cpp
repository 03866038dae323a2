#include "composition/WriterRenderPool.h"

namespace vido {

void WriterRenderPool::setPool(std::shared_ptr<OutputFramePool> pool)
{
    const std::lock_guard lock(mutex_);
    pool_ = std::move(pool);
}

std::optional<YuvFrame> WriterRenderPool::makeFrame(QSize size) const
{
    std::shared_ptr<OutputFramePool> pool;
    {
        const std::lock_guard lock(mutex_);
        pool = pool_;
    }
    if (!pool)
        return std::nullopt;
    return pool->makeFrame(size);
}

} // namespace vido
