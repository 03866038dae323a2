#pragma once

#include "looks/session/LooksFacet.h"

#include <functional>

class QWidget;

namespace vido {

class CommandRegistry;
class PresetLibrary;

// The palette's preset actions: the sheet "Design-Vorlagen", and choosing
// the team's preset folder over the window `editorWindow` gives.
void registerPresetActions(CommandRegistry& registry, LooksFacet session, PresetLibrary& presets,
                           std::function<QWidget*()> editorWindow);

} // namespace vido
