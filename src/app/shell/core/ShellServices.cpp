#include "app/shell/core/ShellServices.h"

namespace vido {

bool mayTerminateNow(const ShellServices& services)
{
    return !services.editor->busy() && !services.editor->dirty() && !services.editor->saveRunning()
        && services.exports->activeCount() == 0 && services.recorder->activity() == RecorderActivity::idle;
}

} // namespace vido
