#pragma once

#include "input/InputRecorderServices.h"
#include "platform/input/PeriodicThread.h"

#include <QTimer>
#include <map>
#include <memory>

namespace vido {

// The recorder's timers: the pointer and geometry bodies on threads of
// their own with absolute deadlines, the others on the main event loop.
class LiveInputTimers final : public InputRecorderTimers {
public:
    void start(Timer timer, std::function<void()> body) override;
    void stopAll() override;

private:
    std::map<Timer, std::unique_ptr<PeriodicThread>> threads_;
    std::map<Timer, std::unique_ptr<QTimer>> mainTimers_;
};

} // namespace vido
