#include "recording/TakeProject.h"

#include "guides/StepBuilder.h"
#include "input/TypingAnalysis.h"

#include <algorithm>

namespace vido {

namespace {

// The camera bubble of a new take: offset 0, its parts, shown at the default
// size in the bottom-right corner as a bordered circle.
CameraPlacement cameraPlacement(const QList<CameraPlacement::Part>& parts)
{
    return {.offset = 0,
            .parts = parts,
            .visible = true,
            .size = 0.15,
            .anchor = CameraPlacement::Anchor::bottomRight,
            .shape = CameraPlacement::Shape::circle,
            .border = true};
}

// The editable pointer's look: every optional setting left out but the motion blur.
PointerStyle editablePointerStyle(bool pulse)
{
    PointerStyle style;
    style.pulse = pulse;
    style.motionBlur = 50;
    return style;
}

void addTypingZooms(EditingProject& project, const QList<RecordedClick>& clicks)
{
    project.keyboardStyle = KeyboardStyle{};
    project.zooms = TypingAnalysis::mergeZooms(project.zooms, TypingAnalysis::typingZooms(project.input, clicks));
}

void addInputAndSteps(EditingProject& project, const TakeTimeline& timeline, StepDocument::Language language)
{
    project.input = timeline.input;
    project.steps = StepBuilder::document(timeline.input, language);
}

} // namespace

QList<Annotation> TakeProject::trimmedAnnotations(const QList<Annotation>& annotations, double seconds)
{
    QList<Annotation> kept;
    for (Annotation annotation : annotations) {
        const double remaining = std::min(seconds - annotation.start, annotation.duration);
        if (remaining > 0) {
            annotation.duration = remaining;
            kept.append(annotation);
        }
    }
    return kept;
}

EditingProject TakeProject::fromTake(const Take& take)
{
    const TakeTimeline& timeline = take.timeline;
    EditingProject project(take.captureZoomClicks ? timeline.clicks : QList<RecordedClick>{});
    const QList<Annotation> annotations = trimmedAnnotations(take.liveAnnotations, timeline.duration.seconds());
    if (!annotations.isEmpty())
        project.annotations = annotations;
    if (take.scriptDraft != ProjectScripts{})
        project.scripts = take.scriptDraft;
    if (take.microphone && take.audioTracks.value_or(0) > 0)
        project.microphoneTrack = *take.audioTracks - 1;
    addInputAndSteps(project, timeline, take.language);
    if (take.keyboardMode != KeyboardRecordingMode::off && !take.usbSource) {
        if (!project.input)
            project.input = InputRecording{};
        project.input->keyboardMode = take.keyboardMode;
        project.input->keyboardPermission = timeline.input && timeline.input->keyboardPermission == true;
        project.input->focusPermission = timeline.input && timeline.input->focusPermission == true;
        addTypingZooms(project, timeline.clicks);
    }
    if (!timeline.cameras.isEmpty())
        project.camera = cameraPlacement(timeline.cameras);
    if (!timeline.pointer.isEmpty())
        project.pointer = timeline.pointer;
    if (take.recordsPointer) {
        project.clicks = timeline.clicks;
        project.pointerStyle = editablePointerStyle(take.clicks);
    }
    return project;
}

EditingProject TakeProject::fromRecovery(const TakeTimeline& timeline, const std::optional<TakeRecovery>& record,
                                         StepDocument::Language language)
{
    const TakeRecovery options = record.value_or(TakeRecovery{});
    EditingProject project(options.zoom ? timeline.clicks : QList<RecordedClick>{});
    addInputAndSteps(project, timeline, language);
    if (timeline.input && timeline.input->keyboardMode && *timeline.input->keyboardMode != KeyboardRecordingMode::off)
        addTypingZooms(project, timeline.clicks);
    if (!timeline.pointer.isEmpty()) {
        project.pointer = timeline.pointer;
        if (options.editablePointer) {
            project.clicks = timeline.clicks;
            project.pointerStyle = editablePointerStyle(options.pulse);
        }
    }
    if (!timeline.cameras.isEmpty())
        project.camera = cameraPlacement(timeline.cameras);
    return project;
}

} // namespace vido
