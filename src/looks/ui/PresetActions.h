#pragma once

#include <functional>

class QWidget;

namespace vido {

class CommandRegistry;
class EditorSession;
class PresetLibrary;

// The palette's preset actions: the sheet "Design-Vorlagen", and choosing
// the team's preset folder over the window `editorWindow` gives.
void registerPresetActions(CommandRegistry& registry, EditorSession& session, PresetLibrary& presets,
                           std::function<QWidget*()> editorWindow);

} // namespace vido
