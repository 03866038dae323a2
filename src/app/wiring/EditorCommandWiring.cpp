#include "app/wiring/EditorCommandWiring.h"

#include "looks/ui/PresetPanel.h"
#include "speech/captions/ProjectCaptions.h"
#include "speech/captions/ui/CaptionExport.h"

namespace vido {

EditorCommandServices editorCommandServices(PresetLibrary& presets, std::function<QWidget*()> editorWindow)
{
    return {
        .exportCaptions = [](EditorSession& editor,
                             CaptionFile format) { exportCaptions(editor, format, QString()); },
        .hasCaptionWords = &hasCaptionWords,
        .chooseTeamFolder = [&presets, editorWindow = std::move(editorWindow)] {
            chooseTeamFolder(presets, editorWindow());
        },
    };
}

} // namespace vido
