#pragma once

#include "app/shell/core/ShellServices.h"
#include "editor/window/EditorPreviewSettings.h"

#include <functional>

class QWidget;

namespace vido {

// The editor's preview settings as the shell's menus see them; full screen
// goes over the editor window, found by its identifier.
class ShellPreviewAdapter final : public ShellPreviewSettings {
public:
    ShellPreviewAdapter(EditorPreviewSettings& settings, std::function<QWidget*()> editorWindow);

    PreviewZoom zoom() const override { return settings_.zoom(); }
    void setZoom(PreviewZoom zoom) override { settings_.setZoom(zoom); }
    bool inspectorVisible() const override { return settings_.inspectorVisible(); }
    void setInspectorVisible(bool visible) override { settings_.setInspectorVisible(visible); }
    bool isFullScreen() const override { return settings_.isFullScreen(); }
    void toggleFullScreen(ShellEditorSession& editor) override;

private:
    EditorPreviewSettings& settings_;
    std::function<QWidget*()> editorWindow_;
};

} // namespace vido
