#include "app/wiring/X11SegmentInputRecorder.h"

#include <QCoroFuture>

namespace vido {

QCoro::Task<bool> X11SegmentInputRecorder::prepare()
{
    co_return co_await input_.recorder().prepare();
}

QCoro::Task<> X11SegmentInputRecorder::drainStepSampling()
{
    co_await input_.recorder().drainStepSampling();
}

} // namespace vido
