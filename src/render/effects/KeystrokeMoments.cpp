#include "model/EditingProject.h"
#include "render/effects/KeyboardOverlay.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vido {

namespace {

constexpr int64_t deleteKey = 51;
constexpr qsizetype typedTextLimit = 24;
constexpr uint64_t chordTranslationMask = 0x1E0000;

// The last `count` characters, never splitting a surrogate pair.
QString lastCharacters(const QString& text, qsizetype count)
{
    if (text.size() <= count)
        return text;
    qsizetype from = text.size() - count;
    if (text.at(from).isLowSurrogate())
        ++from;
    return text.mid(from);
}

void removeLastCharacter(QString& text)
{
    if (text.isEmpty())
        return;
    const qsizetype cut = text.size() >= 2 && text.back().isLowSurrogate() ? 2 : 1;
    text.chop(cut);
}

} // namespace

QList<KeyboardOverlay::Moment> keystrokeMoments(const EditingProject& project, const CursorTiming& timing,
                                                const QHash<QString, KeyboardPolicy::Layout>& layouts)
{
    const InputRecording& input = *project.input;
    const KeyboardStyle& style = *project.keyboardStyle;
    const bool typesText = input.keyboardMode == KeyboardRecordingMode::all;

    QSet<double> hidden;
    for (double time : project.hiddenKeys.value_or(QList<double>()))
        hidden.insert(time);
    QList<RecordedInputEvent> keys;
    for (const RecordedInputEvent& event : input.events)
        if (event.kind == RecordedInputEvent::Kind::keyDown && !hidden.contains(event.seconds))
            keys.append(event);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const RecordedInputEvent& a, const RecordedInputEvent& b) { return a.seconds < b.seconds; });

    QList<KeyboardOverlay::Moment> moments;
    double previousTime = -std::numeric_limits<double>::infinity();
    std::optional<QString> previousLayout;
    uint32_t deadKeys = 0;
    QString typed;
    QString previousChord;
    int repeats = 0;
    for (const RecordedInputEvent& event : keys) {
        const auto at = timing.outputTime(event.seconds, false);
        if (!at || !event.code)
            continue;
        const double g = *at;
        const int64_t code = *event.code;
        if (g - previousTime > style.timeout
            || (std::isfinite(previousTime) && !timing.isContinuous(previousTime, g))
            || event.layoutID != previousLayout) {
            deadKeys = 0;
            previousChord.clear();
            typed.clear();
        }
        previousLayout = event.layoutID;
        const bool chord = KeyboardPolicy::hasCommandModifier(event.modifiers);

        std::optional<QString> translation;
        if (event.layoutID) {
            const auto layout = layouts.constFind(*event.layoutID);
            if (layout != layouts.cend()) {
                if (chord) {
                    uint32_t none = 0;
                    translation = layout->translate(code, event.modifiers & ~chordTranslationMask, none);
                } else {
                    translation = layout->translate(code, event.modifiers, deadKeys);
                }
            }
        }
        previousTime = g;

        const bool special = KeyboardPolicy::specialKeyLabels().contains(code);
        if (!chord && typesText && code == deleteKey) {
            removeLastCharacter(typed);
            moments.append({g, typed, false});
            previousChord.clear();
            continue;
        }
        if (!chord && !special) {
            if (typesText && translation && !translation->isEmpty()) {
                typed = lastCharacters(typed + *translation, typedTextLimit);
                moments.append({g, typed, false});
                previousChord.clear();
            }
            continue;
        }
        const QString key = special ? KeyboardPolicy::specialKeyLabels().value(code)
            : translation            ? translation->toUpper()
                                     : QStringLiteral("·");
        const QString label = KeyboardPolicy::chordLabel(event.modifiers, key);
        QString shown = label;
        if (label == previousChord) {
            ++repeats;
            if (repeats >= 2)
                shown = label + QStringLiteral(" ×") + QString::number(repeats);
        } else {
            repeats = 1;
        }
        moments.append({g, shown, true});
        previousChord = label;
    }
    return moments;
}

} // namespace vido
