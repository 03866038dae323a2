#include "speech/captions/ui/CaptionActions.h"

#include "commands/palette/ActionRows.h"
#include "speech/captions/ProjectCaptions.h"
#include "speech/captions/ui/CaptionExport.h"

namespace vido {

void registerCaptionActions(CommandRegistry& registry, CaptionFacet session)
{
    const auto hasWords = [](const CaptionFacet& s) { return hasCaptionWords(s.project()); };
    const auto exportAs = [](CaptionFile format) {
        return [format](const CaptionFacet& s) { exportCaptions(s, format, QString()); };
    };
    registerActionRows(registry, session, QList<ActionRow<CaptionFacet>>{
        {"action.captionsTool", QT_TRANSLATE_NOOP("EditorCommand", "Untertitel bearbeiten"), "Edit Captions",
         Inspector::captions, true, "text captions subtitles", {},
         [](const CaptionFacet& s) { s.setInspector(Inspector::captions); }},
        {"action.captionSRT", QT_TRANSLATE_NOOP("EditorCommand", "Untertitel als SRT exportieren …"),
         "Export Captions as SRT …", Inspector::captions, true, "subtitles captions subrip", hasWords,
         exportAs(CaptionFile::srt)},
        {"action.captionVTT", QT_TRANSLATE_NOOP("EditorCommand", "Untertitel als VTT exportieren …"),
         "Export Captions as VTT …", Inspector::captions, true, "subtitles captions webvtt", hasWords,
         exportAs(CaptionFile::vtt)},
        {"action.captionTXT", QT_TRANSLATE_NOOP("EditorCommand", "Untertitel als TXT exportieren …"),
         "Export Captions as TXT …", Inspector::captions, true, "subtitles text captions", hasWords,
         exportAs(CaptionFile::txt)},
    });
}

} // namespace vido
