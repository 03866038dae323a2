#include "editor/timeline/KeyboardChips.h"

#include <cmath>

namespace vido::KeyboardChips {

QSet<QString> layoutIDs(const QList<RecordedInputEvent>& events)
{
    QSet<QString> ids;
    for (const RecordedInputEvent& event : events)
        if (event.layoutID)
            ids.insert(*event.layoutID);
    return ids;
}

namespace {

std::optional<QString> keyLabel(const RecordedInputEvent& event, const QHash<QString, KeyboardPolicy::Layout>& layouts)
{
    const std::optional<QString> special =
        KeyboardPolicy::specialKeyLabels().contains(*event.code)
        ? std::optional(KeyboardPolicy::specialKeyLabels().value(*event.code))
        : std::nullopt;
    if (!KeyboardPolicy::hasCommandModifier(event.modifiers))
        return special;
    if (special)
        return special;
    const auto layout = event.layoutID ? layouts.constFind(*event.layoutID) : layouts.constEnd();
    if (layout != layouts.constEnd()) {
        uint32_t deadKeyState = 0;
        const std::optional<QString> text = layout->translate(*event.code, 0, deadKeyState);
        if (text && !text->isEmpty())
            return text->toUpper();
    }
    return QStringLiteral("·");
}

} // namespace

Built buildChips(const QList<RecordedInputEvent>& events, const QHash<QString, KeyboardPolicy::Layout>& layouts)
{
    Built built;
    for (const RecordedInputEvent& event : events) {
        if (event.kind != RecordedInputEvent::Kind::keyDown)
            continue;
        built.times.append(event.seconds);
        if (!event.code)
            continue;
        const std::optional<QString> key = keyLabel(event, layouts);
        if (!key)
            continue;
        const QString prefix = KeyboardPolicy::chordLabel(event.modifiers, *key).chopped(key->size());
        built.chips.append({event.seconds, prefix.isEmpty() ? *key : prefix + QLatin1Char(' ') + *key});
    }
    return built;
}

QList<Placed> placedChips(const QList<Chip>& chips, const QSet<double>& hidden, double width, double duration)
{
    QList<Placed> placed;
    if (!(duration > 0))
        return placed;
    double last = -100;
    for (const Chip& chip : chips) {
        if (hidden.contains(chip.time))
            continue;
        const double x = width * chip.time / duration;
        if (!(x - last >= chipSpacing && x <= width))
            continue;
        placed.append({x, chip.label});
        last = x;
    }
    return placed;
}

std::optional<double> nearestKeyTime(const QList<double>& times, double t)
{
    std::optional<double> nearest;
    for (const double time : times)
        if (!nearest || std::abs(time - t) < std::abs(*nearest - t))
            nearest = time;
    return nearest;
}

bool canDeleteNear(double keyTime, double position, double width, double duration)
{
    return std::abs(keyTime - position) * width / std::max(duration, 0.001) <= chipSpacing;
}

} // namespace vido::KeyboardChips
