#include "editor/window/PlaybackKeys.h"
#include "editor/window/TrimControlRules.h"

#include "editor/session/EditorSession.h"
#include "editor/timeline/base/TimelineShortcutHost.h"

namespace vido {

bool handlePlaybackKey(EditorSession& session, QChar key)
{
    if (!TrimControlRules::keysActive(TrimControlRules::KeyState::of(session)))
        return false;
    switch (key.unicode()) {
    case u' ':
        session.togglePlayback();
        return true;
    case u'j':
        session.shuttle(-1);
        return true;
    case u'k':
        session.pause();
        return true;
    case u'l':
        session.shuttle(1);
        return true;
    case TimelineShortcutHost::leftArrow:
        session.step(-1);
        return true;
    case TimelineShortcutHost::rightArrow:
        session.step(1);
        return true;
    default:
        return false;
    }
}

} // namespace vido
