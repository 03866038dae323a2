#include "recording/TakeCaptureFilter.h"

#include "recording/CaptureErrors.h"
#include "recording/DesktopCover.h"
#include "recording/SpeakerNotes.h"
#include "recording/RecorderTeleprompter.h"

namespace vido {

TakeCaptureFilter TakeCaptureFilter::make(const CaptureFilter& chosen, const Inputs& inputs, CaptureService& capture)
{
    using Failure = CaptureOverlayFailure::Case;
    const bool prompting = inputs.teleprompter && inputs.teleprompter->activeTake();

    if (chosen.style == CaptureFilter::Style::window) {
        if (!prompting)
            return {chosen, true};
        QList<uint32_t> windows;
        if (chosen.window.id)
            windows.append(chosen.window.id);
        else if (inputs.selectedWindow)
            windows.append(inputs.selectedWindow->id);
        if (!RecorderTeleprompter::windowsWithoutPanel(windows, inputs.teleprompter->panelWindowNumber()))
            throw CaptureOverlayFailure(Failure::displayAccess);
        return {chosen, true};
    }

    const bool panelsShowing = (inputs.speakerNotes && inputs.speakerNotes->isVisible()) || prompting;
    // Screen capture needs no permission on X11: a display filter with a
    // known display is always rebuilt.
    if (!inputs.selectedDisplay) {
        if (panelsShowing)
            throw CaptureOverlayFailure(Failure::displayAccess);
        return {chosen, false};
    }

    const CaptureDisplay& display = *inputs.selectedDisplay;
    if (inputs.hideDesktopIcons && inputs.desktopCover)
        inputs.desktopCover->show(display.id);
    const QSet<uint32_t> coverNumbers = inputs.desktopCover ? inputs.desktopCover->windowNumbers() : QSet<uint32_t>{};

    std::optional<Failure> failure;
    std::optional<Error> loadError;
    QList<uint32_t> covers;
    try {
        const ShareableContent content = capture.shareableContent(true, false);
        const bool ownFound = std::any_of(content.applications.begin(), content.applications.end(),
                                          [&](const CaptureApplication& a) { return a.pid == inputs.ownPid; });
        if (!ownFound) {
            failure = Failure::displayAccess;
        } else {
            for (const CaptureWindow& window : content.windows)
                if (coverNumbers.contains(window.id))
                    covers.append(window.id);
            if (covers.size() != coverNumbers.size() || (inputs.hideDesktopIcons && covers.isEmpty()))
                failure = Failure::desktopCover;
        }
    } catch (const Error& error) {
        loadError = error;
    }
    // A failure only matters when something must be kept out or covered.
    if (failure || loadError) {
        if (inputs.desktopCover)
            inputs.desktopCover->hide();
        if (!panelsShowing && !inputs.hideDesktopIcons)
            return {chosen, false};
        if (loadError)
            throw *loadError;
        throw CaptureOverlayFailure(*failure);
    }
    return {CaptureFilter::excludingApplication(display, inputs.ownPid, covers), true};
}

} // namespace vido
