#pragma once

#include "render/raster/YuvConversion.h"

#include <QSize>
#include <memory>
#include <mutex>
#include <optional>

namespace vido {

// One output picture of the movie writer's own pool: the planes it encodes
// from, kept alive by `owner` until the writer is done with them.
struct YuvFrame {
    Yuv420View planes;
    std::shared_ptr<void> owner;
};

// The writer's pool of output pictures.
class OutputFramePool {
public:
    virtual ~OutputFramePool() = default;
    // Nothing when no picture of that size can be had.
    virtual std::optional<YuvFrame> makeFrame(QSize size) = 0;
};

// The pool the movie writer lends an export instruction once its session has
// started, and takes back at the end. Set from the writer's thread, read by
// any compositor thread: the pointer is guarded, the picture is made outside
// the lock.
class WriterRenderPool {
public:
    void setPool(std::shared_ptr<OutputFramePool> pool);
    // Nothing when no pool is set or it makes no picture.
    std::optional<YuvFrame> makeFrame(QSize size) const;

private:
    mutable std::mutex mutex_;
    std::shared_ptr<OutputFramePool> pool_;
};

} // namespace vido
