#pragma once

#include "guides/types/StepDocument.h"
#include "input/types/KeyboardRecordingMode.h"
#include "model/EditingProject.h"
#include "recording/TakeAssembly.h"
#include "recording/TakeRecovery.h"

#include <optional>

namespace vido {

// The new project of a take, from its timeline and what the take was set to record.
namespace TakeProject {

// What a stopped take contributes beyond its timeline.
struct Take {
    TakeTimeline timeline;
    bool captureZoomClicks = false;
    QList<Annotation> liveAnnotations;
    ProjectScripts scriptDraft;
    bool microphone = false;
    std::optional<int> audioTracks; // of the joined movie; none when they could not be read
    KeyboardRecordingMode keyboardMode = KeyboardRecordingMode::off; // of the recorder
    bool usbSource = false;
    bool recordsPointer = false;
    bool clicks = false; // the click pulse
    StepDocument::Language language = StepDocument::Language::de;
};

// The project of a stopped take, before the default look.
EditingProject fromTake(const Take& take);

// The project of a rebuilt take: the record's options, false without a record.
EditingProject fromRecovery(const TakeTimeline& timeline, const std::optional<TakeRecovery>& record,
                            StepDocument::Language language);

// The live annotations that reach into a take of `seconds`, cut at its end.
QList<Annotation> trimmedAnnotations(const QList<Annotation>& annotations, double seconds);

} // namespace TakeProject

} // namespace vido
