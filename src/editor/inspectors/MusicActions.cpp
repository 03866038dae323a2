#include "editor/inspectors/MusicActions.h"

#include "audio/workshop/edits/AudioFacet.h"
#include "commands/palette/ActionRows.h"
#include "editor/inspectors/settings/AudioSettings.h"

namespace vido {

void registerMusicActions(CommandRegistry& registry, EditorSession& session)
{
    registerActionRows(registry, AudioFacet(session), QList<ActionRow<AudioFacet>>{
        {"action.music", QT_TRANSLATE_NOOP("EditorCommand", "Hintergrundmusik importieren …"),
         "Import Background Music …", Inspector::audio, true, "background music import replace", {},
         [](const AudioFacet& s) { s.importMusic(); }},
        {"action.musicRemove", QT_TRANSLATE_NOOP("EditorCommand", "Hintergrundmusik entfernen"),
         "Remove Background Music", Inspector::audio, true, "remove music",
         [](const AudioFacet& s) { return s.project().music.has_value(); },
         [](const AudioFacet& s) { removeMusic(s); }},
    });
}

} // namespace vido
