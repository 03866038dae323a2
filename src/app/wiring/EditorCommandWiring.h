#pragma once

#include "commands/EditorCommandList.h"

#include <functional>

class QWidget;

namespace vido {

class PresetLibrary;

// The palette's services as the running application fills them: caption
// files through their save panel, and the team folder chosen over the
// editor window.
EditorCommandServices editorCommandServices(PresetLibrary& presets, std::function<QWidget*()> editorWindow);

} // namespace vido
