#pragma once

#include <QThread>
#include <QThreadPool>
#include <stop_token>

namespace vido {

// The threads a pool of ours gets when it asks for `wanted`: that many, or
// one while the environment holds VIDO_ONE_THREAD_POOLS=1. That test switch
// makes work that waits for work queued behind it on its own pool hang as it
// would on a one-core machine, where a many-core one hides it.
int poolThreadCount(int wanted = QThread::idealThreadCount());

// A pool of our own with poolThreadCount(wanted) threads. When the
// application ends, the work queued on it is dropped and its running work
// gets the quit's grace, shared with every other pool of ours.
QThreadPool& makeThreadPool(int wanted = QThread::idealThreadCount(),
                            QThread::Priority priority = QThread::InheritPriority);

// Stopped as the application ends, before the pools' grace: long work that
// no requester stops by then (the audio renders) stops on it.
std::stop_token applicationClosing();

} // namespace vido
