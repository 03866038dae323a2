#include "editor/session/EditorSession.h"

#include "input/KeystrokeEdits.h"

namespace vido {

void EditorSession::hideKeystrokes(double start, double end, bool deleting)
{
    const EditingProject& current = EditorSessionState::project();
    std::optional<EditingProject> edited = deleting
        ? KeystrokeEdits::deleting(current, start, end, services_.rebuildSteps)
        : KeystrokeEdits::hiding(current, start, end);
    if (!edited)
        return;
    setProject(std::move(*edited));
    // Deleted key input must not come back from an older file after a crash.
    if (deleting)
        autosave_->startSave(false);
    refreshPreview();
}

void EditorSession::applyTypingPassages(const QList<SpeedSection>& passages)
{
    setProject(KeystrokeEdits::applyingTypingPassages(EditorSessionState::project(), passages));
    refreshPreview();
}

} // namespace vido
