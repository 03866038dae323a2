#pragma once

#include <QObject>

#include <functional>

namespace vido {

// Coalesces a view's updates: however often it is asked within one turn of
// the event loop, `sync` runs once at its end, and not at all when the view
// synced by itself in between.
class SyncScheduler {
public:
    SyncScheduler(QObject* owner, std::function<void()> sync)
        : owner_(owner)
        , sync_(std::move(sync))
    {
    }

    void schedule();
    // Called at the start of the view's sync.
    void clear() { pending_ = false; }

private:
    QObject* owner_;
    std::function<void()> sync_;
    bool pending_ = false;
};

} // namespace vido
