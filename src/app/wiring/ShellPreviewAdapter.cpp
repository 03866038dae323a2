#include "app/wiring/ShellPreviewAdapter.h"

namespace vido {

ShellPreviewAdapter::ShellPreviewAdapter(EditorPreviewSettings& settings, std::function<QWidget*()> editorWindow)
    : settings_(settings)
    , editorWindow_(std::move(editorWindow))
{
    QObject::connect(&settings_, &EditorPreviewSettings::changed, &changes, &ChangeNotifier::changed);
}

void ShellPreviewAdapter::toggleFullScreen(ShellEditorSession& editor)
{
    if (settings_.isFullScreen()) {
        settings_.exitFullScreen(true);
        return;
    }
    if (!canToggleFullScreen(*this, editor))
        return;
    if (QWidget* window = editorWindow_())
        settings_.enterFullScreen(window);
}

} // namespace vido
