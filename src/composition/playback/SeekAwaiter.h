#pragma once

#include "composition/playback/PreviewPlayer.h"

#include <coroutine>

namespace vido {

// co_await: an exact seek of `player`; true when it finished.
struct SeekAwaiter {
    PreviewPlayer* player;
    double seconds;
    bool finished = false;

    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> caller)
    {
        player->seek(seconds, [this, caller](bool done) {
            finished = done;
            caller.resume();
        });
    }
    bool await_resume() const { return finished; }
};

} // namespace vido
