#pragma once

#include "audio/engine/types/AudioOverview.h"
#include "editor/session/SessionFacet.h"
#include "model/types/CutRange.h"

#include <QChar>
#include <QList>
#include <QString>
#include <optional>

namespace vido {

// The decisions of the trim controls, free of widgets.
namespace TrimControlRules {

// Whether the editing keys act at all: a project is open, nothing is busy,
// being placed or covered by the command palette.
struct KeyState {
    bool projectOpen = false;
    bool busy = false;
    bool placing = false;
    bool showingCommands = false;
    double inPoint = 0;
    double position = 0;
    double effectiveOutPoint = 0;
    double minimumSpan = 0;

    static KeyState of(const SessionFacet& session);
};

bool keysActive(const KeyState& state);
// Strictly more than the minimum span from the in point and the out point.
bool canSplit(const KeyState& state);

// The timeline's zoom steps, by button and by key.
inline constexpr double timelineZoomOutFactor = 0.8;
inline constexpr double timelineZoomInFactor = 1.25;

// The block height while dragging the handle by `translation` (upwards is
// negative) from `origin`.
double resizedHeight(double origin, double translation);
// One accessibility step of ±20.
double steppedHeight(double height, bool increment);

// What the silence popover shows, in its order of precedence.
enum class SilenceState { analysing, failed, suggestions, none };
SilenceState silenceState(bool analysing, const std::optional<QString>& error, qsizetype suggestions);
// 39 points per row, at most 252.
int silenceListHeight(qsizetype suggestions);

// "00:03.15 – 00:04.85"
QString rangeText(double start, double end);
// "1,50×" in the locale of the user.
QString tempoText(double rate);
// The slider's 0.05 steps between 0.25 and 4.
int tempoSliderValue(double rate);
double tempoOfSliderValue(int value);
inline constexpr int tempoSliderMinimum = 5;
inline constexpr int tempoSliderMaximum = 80;

} // namespace TrimControlRules

} // namespace vido
