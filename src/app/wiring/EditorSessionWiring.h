#pragma once

namespace vido {

class ExportQueue;
class PresetLibrary;
struct MediaServices;

// Gives the shared editor session its services: the media services, file
// panels, export queue, recent projects, audio cache and overview, speech,
// the preview player, privacy scans and the default look.
void installEditorSession(const MediaServices& media, ExportQueue& exportQueue, PresetLibrary& presets);

} // namespace vido
