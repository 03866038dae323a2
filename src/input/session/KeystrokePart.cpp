#include "input/session/KeystrokePart.h"

#include "input/KeystrokeEdits.h"

namespace vido {

KeystrokePart::KeystrokePart(SessionFacet host)
    : KeystrokePart(host, Services())
{
}

KeystrokePart::KeystrokePart(SessionFacet host, Services services)
    : host_(host)
    , services_(std::move(services))
{
}

void KeystrokePart::hideKeystrokes(double start, double end, bool deleting)
{
    const EditingProject& current = host_.project();
    std::optional<EditingProject> edited = deleting
        ? KeystrokeEdits::deleting(current, start, end, services_.rebuildSteps)
        : KeystrokeEdits::hiding(current, start, end);
    if (!edited)
        return;
    host_.setProject(std::move(*edited));
    // Deleted key input must not come back from an older file after a crash.
    if (deleting)
        host_.saveNow();
    host_.refreshPreview();
}

void KeystrokePart::applyTypingPassages(const QList<SpeedSection>& passages)
{
    host_.setProject(KeystrokeEdits::applyingTypingPassages(host_.project(), passages));
    host_.refreshPreview();
}

} // namespace vido

#include "input/session/moc_KeystrokePartState.cpp"
