#pragma once

#include "app/shell/core/ShellServices.h"

#include <QString>

namespace vido {

// What the editor's menu items show for the session and preview as they are
// now: enabled states, the two changing titles and the transcript shortcut.
struct EditorMenuState {
    bool audioWorkshop = false;
    bool fullScreen = false;
    QString fullScreenTitle;
    QString inspectorTitle;
    bool saveNow = false;
    bool revealInFileManager = false;
    bool projectCopy = false;
    bool newVoiceover = false;
    bool transcript = false;
    bool transcriptShortcut = false;
    bool undo = false;
    bool redo = false;

    friend bool operator==(const EditorMenuState&, const EditorMenuState&) = default;
};

EditorMenuState editorMenuState(const ShellEditorSession& editor, const ShellPreviewSettings& preview);

} // namespace vido
