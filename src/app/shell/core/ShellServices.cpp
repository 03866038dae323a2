#include "app/shell/core/ShellServices.h"

namespace vido {

bool mayTerminateNow(const ShellServices& services)
{
    return !services.editor->busy() && !services.editor->dirty() && !services.editor->saveRunning()
        && services.exports->activeCount() == 0 && services.recorder->activity() == RecorderActivity::idle;
}

bool canToggleFullScreen(const ShellPreviewSettings& preview, const ShellEditorSession& editor)
{
    if (preview.isFullScreen())
        return true;
    return editor.url() && !editor.busy() && !editor.placing() && !editor.showingCommands();
}

} // namespace vido
