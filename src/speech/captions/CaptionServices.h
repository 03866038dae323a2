#pragma once

namespace vido {

struct MediaServices;

// Puts the captions into the media engine's services: the renderer of a
// plan's burned-in captions, whether a project has words to caption, and the
// export's subtitle-track cues, caption file names and texts, each language
// with its own timeline and style.
void installCaptionServices(MediaServices& services);

} // namespace vido
