#pragma once

class QAction;
class QMenuBar;
class QWidget;

namespace vido {

class EditorMenuCommands;
class LibraryMenuCommands;

// The one menu bar of every window: "BRISKTALLOW Vido", "Datei",
// "Bearbeiten", "Ansicht", "Aufnahme", "Befehle", "Fenster", all over the
// same actions, so titles and enabled states agree in every window.
QMenuBar* buildMenuBar(LibraryMenuCommands& library, EditorMenuCommands& editor, QAction* quit,
                       QWidget* parent = nullptr);

} // namespace vido
