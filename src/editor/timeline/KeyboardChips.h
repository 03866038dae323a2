#pragma once

#include "input/KeyboardPolicy.h"
#include "input/types/InputRecording.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

// The keyboard lane's decisions as values: which recorded key presses get a
// chip, what it reads, where it stands and which press the playhead means.
namespace vido::KeyboardChips {

// A drawn chip starts at least this far after the previous drawn one.
inline constexpr double chipSpacing = 31;

struct Chip {
    double time = 0;
    QString label;
    bool operator==(const Chip&) const = default;
};

struct Built {
    QList<Chip> chips;
    // Every key down, with or without a chip, in recording order.
    QList<double> times;
};

// The layout identifiers the events carry, of any kind.
QSet<QString> layoutIDs(const QList<RecordedInputEvent>& events);
// Shortcuts read "⌃  S" (two spaces before the key); special keys stand
// alone; plain typing gets no chip.
Built buildChips(const QList<RecordedInputEvent>& events, const QHash<QString, KeyboardPolicy::Layout>& layouts);

struct Placed {
    double x = 0;
    QString label;
    bool operator==(const Placed&) const = default;
};

// The chips drawn on a lane `width` wide: hidden presses (by exact time)
// take no room, crowded ones and those past the width are left out.
QList<Placed> placedChips(const QList<Chip>& chips, const QSet<double>& hidden, double width, double duration);

// The closest time; the earlier one on a tie; nothing without times.
std::optional<double> nearestKeyTime(const QList<double>& times, double t);

// Deleting is offered only for a press within one chip spacing of the
// playhead, so a press minutes away is never deleted unseen.
bool canDeleteNear(double keyTime, double position, double width, double duration);

} // namespace vido::KeyboardChips
