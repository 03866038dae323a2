#pragma once

#include <QCoreApplication>
#include <QFuture>
#include <QPointer>
#include <utility>

namespace vido {

// Hands a background result to `receiver` on the main thread, or drops it if
// the receiver is gone by then. QFuture::then(receiver, …) posts to the
// receiver from the worker thread, which races with the receiver's deletion
// on the main thread; the application object outlives every receiver, and
// the check runs on the thread that deletes them.
template <class T, class Receiver, class Function>
void thenWhileAlive(QFuture<T>&& future, Receiver* receiver, Function&& function)
{
    std::move(future).then(QCoreApplication::instance(),
                           [guard = QPointer<Receiver>(receiver),
                            function = std::forward<Function>(function)](const T& result) mutable {
                               if (guard)
                                   function(result);
                           });
}

} // namespace vido
