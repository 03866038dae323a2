#include "editor/session/EditorSession.h"

namespace vido {

void EditorSession::editVoiceover(std::optional<Uuid> clip)
{
    pause();
    setVoiceoverSelection(clip);
    setShowingVoiceover(true);
}

} // namespace vido
