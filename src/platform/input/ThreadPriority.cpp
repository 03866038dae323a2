#include "platform/input/ThreadPriority.h"

#include <pthread.h>
#include <sched.h>

namespace vido {

void makeCurrentThreadInteractive()
{
    const sched_param lowest{ sched_get_priority_min(SCHED_RR) };
    pthread_setschedparam(pthread_self(), SCHED_RR, &lowest);
}

} // namespace vido
