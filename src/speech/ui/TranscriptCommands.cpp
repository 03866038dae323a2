#include "speech/ui/TranscriptCommands.h"

#include "commands/CommandIds.h"
#include "commands/palette/ActionRows.h"
#include "speech/transcript/EditorTranscript.h"

namespace vido {

void registerTranscriptCommands(CommandRegistry& registry, EditorTranscript& transcript)
{
    const auto enabled = [&transcript] {
        return transcript.session().showingTranscript() && transcript.canActOnSelection();
    };
    const QString title = EditorTranscript::tr("Auswahl schneiden");
    for (const auto& [id, key] : {std::pair{CommandIds::cutWords, Qt::Key_Delete},
                                  std::pair{CommandIds::cutWordsBackspace, Qt::Key_Backspace}})
        registry.add({.id = id,
                      .title = title,
                      .shortcut = QKeySequence(key),
                      .run = [&transcript] { transcript.cutSelection(); },
                      .enabled = enabled,
                      .context = CommandContext::editorWindow});
    QObject::connect(&transcript, &EditorTranscript::changed, &registry.changes, &ChangeNotifier::changed);
}

void registerTranscriptActions(CommandRegistry& registry, TranscriptFacet session)
{
    registerActionRows(registry, session, QList<ActionRow<TranscriptFacet>>{
        {"action.transcribe", QT_TRANSLATE_NOOP("EditorCommand", "Tonspur transkribieren"), "Transcribe Audio Track",
         Inspector::audio, true, "speech to text transcript",
         [](const TranscriptFacet& s) { return s.audioTrackCount() > 0 && !s.transcriptProgress(); },
         [](const TranscriptFacet& s) {
             s.setShowingTranscript(true);
             s.transcribe(s.project().transcriptLanguage.value_or(s.defaultTranscriptionLanguage()),
                          s.transcriptionTrack());
         }},
    });
}

} // namespace vido
