#pragma once

namespace vido {

class ExportQueue;
class PresetLibrary;

// Gives the shared editor session its services: file panels, export queue,
// recent projects, audio cache and overview, speech, the preview player,
// privacy scans and the default look.
void installEditorSession(ExportQueue& exportQueue, PresetLibrary& presets);

} // namespace vido
