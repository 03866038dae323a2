#pragma once

namespace vido {

struct MediaServices;

// Puts the captions into the media engine's services: the renderer of a
// plan's burned-in captions, whether a project has words to caption, and the
// export's subtitle-track cues and caption file texts. Until translations
// exist every language gets the untranslated captions in the project's style.
void installCaptionServices(MediaServices& services);

} // namespace vido
