#pragma once

class QAction;
class QMenuBar;
class QWidget;

namespace vido {

class MenuCommands;

// The menu bar of the layout over the same actions in every window, so
// titles and enabled states agree everywhere; `quit` is the application's.
QMenuBar* buildMenuBar(const MenuCommands& commands, QWidget* parent = nullptr);

} // namespace vido
