#include "editor/window/TrimControlRules.h"

#include "editor/inspectors/types/EditorTime.h"
#include "editor/timeline/base/TimelineMetrics.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace vido::TrimControlRules {

namespace {

constexpr double heightStep = 20;
constexpr int silenceRowHeight = 39;
constexpr int silenceListMaximum = 252;
constexpr double tempoStep = 0.05;

} // namespace

KeyState KeyState::of(const SessionFacet& session)
{
    return {.projectOpen = session.url().has_value(),
            .busy = session.busy(),
            .placing = session.placing(),
            .showingCommands = session.showingCommands(),
            .inPoint = session.project().inPoint,
            .position = session.position(),
            .effectiveOutPoint = session.effectiveOutPoint(),
            .minimumSpan = session.minimumSpan()};
}

bool keysActive(const KeyState& state)
{
    return state.projectOpen && !state.busy && !state.placing && !state.showingCommands;
}

bool canSplit(const KeyState& state)
{
    return state.inPoint + state.minimumSpan < state.position
        && state.position < state.effectiveOutPoint - state.minimumSpan;
}

double resizedHeight(double origin, double translation)
{
    return TimelineMetrics::clampTimelineHeight(origin - translation);
}

double steppedHeight(double height, bool increment)
{
    return TimelineMetrics::clampTimelineHeight(height + (increment ? heightStep : -heightStep));
}

SilenceState silenceState(bool analysing, const std::optional<QString>& error, qsizetype suggestions)
{
    if (analysing)
        return SilenceState::analysing;
    if (error)
        return SilenceState::failed;
    return suggestions > 0 ? SilenceState::suggestions : SilenceState::none;
}

int silenceListHeight(qsizetype suggestions)
{
    return int(std::min<qsizetype>(suggestions * silenceRowHeight, silenceListMaximum));
}

QString rangeText(double start, double end)
{
    return formatEditorTime(start) + QStringLiteral(" – ") + formatEditorTime(end);
}

QString tempoText(double rate) { return QLocale().toString(rate, 'f', 2) + QStringLiteral("×"); }

int tempoSliderValue(double rate)
{
    if (!std::isfinite(rate))
        return int(std::lround(1 / tempoStep));
    return std::clamp(int(std::lround(rate / tempoStep)), tempoSliderMinimum, tempoSliderMaximum);
}

double tempoOfSliderValue(int value)
{
    return std::clamp(value, tempoSliderMinimum, tempoSliderMaximum) * tempoStep;
}

} // namespace vido::TrimControlRules
