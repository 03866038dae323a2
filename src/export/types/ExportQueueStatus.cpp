#include "export/types/ExportQueueStatus.h"

namespace vido {

bool isExportActive(ExportState state)
{
    return state == ExportState::Waiting || state == ExportState::Running || state == ExportState::Cancelling;
}

} // namespace vido
