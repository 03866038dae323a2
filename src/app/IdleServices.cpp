#include "app/IdleServices.h"

namespace vido {

QCoro::Task<bool> IdleServices::saveAndWait(bool) { co_return true; }

QCoro::Task<> IdleServices::stopRecording() { co_return; }

} // namespace vido
