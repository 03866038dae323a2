#pragma once

#include "editor/session/SessionFacet.h"
#include "input/KeystrokeEdits.h"
#include "input/session/KeystrokePartState.h"
#include "model/types/SpeedSection.h"

#include <QList>

namespace vido {

// The keystrokes' part of the editor session: hiding key presses, the typing
// passages, and whether those passages leave out stretches with speech.
class KeystrokePart final : public KeystrokePartState, public SessionPart {
public:
    struct Services {
        // The steps of a recording whose key input was deleted; nothing keeps
        // the old steps (until the step builder is handed in here).
        KeystrokeEdits::StepRebuild rebuildSteps = [](const InputRecording&, StepDocument::Language) {
            return std::optional<StepDocument>();
        };
    };

    explicit KeystrokePart(SessionFacet host);
    KeystrokePart(SessionFacet host, Services services);

    // Hides, or deletes for good, the key presses with start ≤ seconds < end;
    // a deletion is saved at once.
    void hideKeystrokes(double start, double end, bool deleting);
    void applyTypingPassages(const QList<SpeedSection>& passages);

private:
    SessionFacet host_;
    Services services_;
};

} // namespace vido
