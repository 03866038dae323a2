#pragma once

#include <QChar>

namespace vido {

class EditorSession;

// The editor's playback keys: space plays or pauses, "j" and "l" shuttle
// back and forth, "k" pauses, the left and right arrows (U+F702, U+F703)
// step a frame. Only lower-case letters count; nothing is handled while the
// session is busy, something is placed on the stage, the command palette
// is open or nothing is open. True when the key was handled.
bool handlePlaybackKey(EditorSession& session, QChar key);

} // namespace vido
