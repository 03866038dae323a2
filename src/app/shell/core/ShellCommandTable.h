#pragma once

#include "app/shell/core/ShellServices.h"
#include "commands/CommandRegistry.h"
#include "base/WindowId.h"

namespace vido {

class ReleaseUpdates;

struct ShellCommandServices {
    OpenWindow openWindow;
    ShellEditorSession& editor;
    ShellPreviewSettings& preview;
    ReleaseUpdates& updates;
    std::function<void()> quit; // asks the quit flow
};

// The application's commands (they open windows, start one operation or ask
// to quit, and are always enabled) and the editor's menu items that the shell reaches
// through its view of the session, whose enabled states, two titles and the
// transcript shortcut follow the session and the preview settings.
void registerShellCommands(CommandRegistry& registry, const ShellCommandServices& services);

} // namespace vido
