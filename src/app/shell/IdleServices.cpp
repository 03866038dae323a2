#include "app/shell/IdleServices.h"

namespace vido {

QCoro::Task<bool> IdleServices::saveAndWait(bool) { co_return true; }

QCoro::Task<> IdleServices::stopRecording() { co_return; }

QCoro::Task<bool> IdleServices::openVideo() { co_return false; }

QCoro::Task<> IdleServices::open(QString) { co_return; }

} // namespace vido
