#include "editor/inspectors/MusicActions.h"

#include "commands/palette/ActionRows.h"
#include "editor/inspectors/settings/AudioSettings.h"

namespace vido {

void registerMusicActions(CommandRegistry& registry, MusicFacet session)
{
    registerActionRows(registry, session, QList<ActionRow<MusicFacet>>{
        {"action.music", QT_TRANSLATE_NOOP("EditorCommand", "Hintergrundmusik importieren …"),
         "Import Background Music …", Inspector::audio, true, "background music import replace", {},
         [](const MusicFacet& s) { s.importMusic(); }},
        {"action.musicRemove", QT_TRANSLATE_NOOP("EditorCommand", "Hintergrundmusik entfernen"),
         "Remove Background Music", Inspector::audio, true, "remove music",
         [](const MusicFacet& s) { return s.project().music.has_value(); },
         [](const MusicFacet& s) { removeMusic(s); }},
    });
}

} // namespace vido
