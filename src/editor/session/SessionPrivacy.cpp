#include "editor/session/EditorSession.h"

namespace vido {

void EditorSession::startPrivacyScan()
{
    services_.startPrivacyScan(*this);
}

void EditorSession::previewFinding(double start, double end)
{
    if (SessionPlayback* player = playback())
        player->previewFinding(start, end);
}

} // namespace vido
