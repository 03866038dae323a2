#include "input/KeystrokeEdits.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace vido::KeystrokeEdits {

namespace {

using Kind = RecordedInputEvent::Kind;

const QString typingSource = QStringLiteral("keyboard");

bool inRange(double seconds, double start, double end) { return start <= seconds && seconds < end; }

// The times of the key presses in the range; empty without recorded input.
QSet<double> keyPressTimes(const EditingProject& project, double start, double end)
{
    QSet<double> times;
    if (!project.input || !std::isfinite(start) || !std::isfinite(end))
        return times;
    for (const RecordedInputEvent& event : project.input->events)
        if (event.kind == Kind::keyDown && inRange(event.seconds, start, end))
            times.insert(event.seconds);
    return times;
}

bool isKeyInput(Kind kind)
{
    return kind == Kind::keyDown || kind == Kind::keyUp || kind == Kind::modifiers || kind == Kind::typingActivity;
}

// The guide without the rows made from any of `ids`.
GuideDocument withoutRows(GuideDocument guide, const QSet<Uuid>& ids)
{
    guide.rows.removeIf([&](const GuideRow& row) {
        return std::any_of(row.events.begin(), row.events.end(), [&](const Uuid& id) { return ids.contains(id); });
    });
    return guide;
}

// The new steps with the improved wording of the old step of the same
// identity, where the generated sentence did not change.
StepDocument keepingImprovedWording(StepDocument rebuilt, const StepDocument& old)
{
    QHash<QString, const RecordedStep*> byIdentity;
    for (const RecordedStep& step : old.steps)
        if (!byIdentity.contains(step.id()))
            byIdentity.insert(step.id(), &step);
    for (RecordedStep& step : rebuilt.steps) {
        const RecordedStep* previous = byIdentity.value(step.id());
        if (previous && previous->improved && previous->text == step.text)
            step.improved = previous->improved;
    }
    return rebuilt;
}

} // namespace

std::optional<EditingProject> hiding(const EditingProject& project, double start, double end)
{
    const QSet<double> times = keyPressTimes(project, start, end);
    if (times.isEmpty())
        return std::nullopt;
    EditingProject edited = project;
    QList<double> hidden = edited.hiddenKeys.value_or(QList<double>()) + times.values();
    std::sort(hidden.begin(), hidden.end());
    hidden.erase(std::unique(hidden.begin(), hidden.end()), hidden.end());
    edited.hiddenKeys = hidden;
    return edited;
}

std::optional<EditingProject> deleting(const EditingProject& project, double start, double end,
                                       const StepRebuild& rebuildSteps)
{
    const QSet<double> times = keyPressTimes(project, start, end);
    if (times.isEmpty())
        return std::nullopt;
    EditingProject edited = project;
    InputRecording& input = *edited.input;

    const auto removed = [&](const RecordedInputEvent& event) {
        return isKeyInput(event.kind) && inRange(event.seconds, start, end);
    };
    QSet<Uuid> ids;
    for (const RecordedInputEvent& event : input.events)
        if (removed(event) && event.id)
            ids.insert(*event.id);
    if (!ids.isEmpty() && edited.guide)
        edited.guide = withoutRows(*edited.guide, ids);
    input.events.removeIf(removed);
    if (input.focusSamples)
        input.focusSamples->removeIf([&](const TypingFocus& sample) { return inRange(sample.seconds, start, end); });

    if (edited.steps && rebuildSteps) {
        if (std::optional<StepDocument> rebuilt = rebuildSteps(input, edited.steps->language))
            edited.steps = keepingImprovedWording(std::move(*rebuilt), *edited.steps);
    }
    if (edited.hiddenKeys)
        edited.hiddenKeys->removeIf([&](double seconds) { return times.contains(seconds); });
    edited.zooms.removeIf([&](const ZoomSegment& zoom) {
        return zoom.source == typingSource && zoom.start < end && start < zoom.start + zoom.duration;
    });
    return edited;
}

EditingProject applyingTypingPassages(const EditingProject& project, const QList<SpeedSection>& passages)
{
    EditingProject edited = project;
    QList<SpeedSection> speed = edited.speed.value_or(QList<SpeedSection>());
    for (const SpeedSection& passage : passages)
        if (std::isfinite(passage.start) && std::isfinite(passage.end) && std::isfinite(passage.rate))
            speed.append(passage);
    std::stable_sort(speed.begin(), speed.end(),
                     [](const SpeedSection& a, const SpeedSection& b) { return a.start < b.start; });
    edited.speed = speed;
    edited.smoothSpeed = true;
    return edited;
}

} // namespace vido::KeystrokeEdits
