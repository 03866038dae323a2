#pragma once

#include "app/shell/core/ShellServices.h"
#include "commands/CommandRegistry.h"
#include "base/WindowId.h"

namespace vido {

class ReleaseUpdates;

struct ShellCommandServices {
    OpenWindow openWindow;
    ShellEditorSession& editor;
    ReleaseUpdates& updates;
    std::function<void()> quit; // asks the quit flow
};

// The application's commands: they open windows, start one operation or ask
// to quit, and are always enabled. The editor registers its own.
void registerShellCommands(CommandRegistry& registry, const ShellCommandServices& services);

} // namespace vido
