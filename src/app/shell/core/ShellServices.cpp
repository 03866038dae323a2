#include "app/shell/core/ShellServices.h"

namespace vido {

bool isRecorderIdle(RecorderPhase phase)
{
    return phase == RecorderPhase::ready || phase == RecorderPhase::loading || phase == RecorderPhase::choosing;
}

bool isExportActive(ExportState state)
{
    return state == ExportState::Waiting || state == ExportState::Running || state == ExportState::Cancelling;
}

bool mayTerminateNow(const ShellServices& services)
{
    return !services.editor->busy() && !services.editor->dirty() && !services.editor->saveRunning()
        && services.exports->activeCount() == 0 && isRecorderIdle(services.recorder->phase());
}

bool canToggleFullScreen(const ShellPreviewSettings& preview, const ShellEditorSession& editor)
{
    if (preview.isFullScreen())
        return true;
    return editor.url() && !editor.busy() && !editor.placing() && !editor.showingCommands();
}

} // namespace vido
