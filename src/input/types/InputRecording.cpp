#include "input/types/InputRecording.h"

#include "base/Sha256.h"
#include "base/TimeTolerance.h"

#include <bit>
#include <cmath>

namespace vido {

namespace {

bool canBecomeStep(RecordedInputEvent::Kind kind)
{
    using Kind = RecordedInputEvent::Kind;
    return kind == Kind::buttonDown || kind == Kind::keyDown || kind == Kind::typingActivity;
}

constexpr double shortestGap = 0.02;
constexpr double longestGap = 0.1;
constexpr double samplingRate = 120;

} // namespace

std::optional<RecordedClick> RecordedInputEvent::click() const
{
    if (kind != Kind::buttonDown || !x || !y)
        return std::nullopt;
    return RecordedClick{
        .seconds = seconds,
        .x = *x,
        .y = *y,
        .right = code == 1 ? std::optional<bool>(true) : std::nullopt,
    };
}

Uuid RecordedInputEvent::stableID(const RecordedInputEvent& event, qsizetype index)
{
    const QByteArray text = QByteArrayLiteral("BRISKTALLOW/Input/") + QByteArray::number(index) + '/'
        + QByteArray(rawValue(event.kind).data(), static_cast<qsizetype>(rawValue(event.kind).size())) + '/'
        + QByteArray::number(std::bit_cast<quint64>(event.seconds));
    const QByteArray digest = sha256(text);
    Uuid::Bytes bytes;
    std::copy_n(reinterpret_cast<const uint8_t*>(digest.constData()), bytes.size(), bytes.begin());
    return Uuid(bytes);
}

bool InputRecording::isValidCursorID(QStringView id)
{
    if (id.size() != 64)
        return false;
    return std::all_of(id.begin(), id.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
}

void InputRecording::upgradeStepFlag()
{
    if (schemaVersion > 3 || recordsSteps)
        return;
    const bool recordedSteps = std::any_of(events.cbegin(), events.cend(), [](const RecordedInputEvent& event) {
        return event.kind == RecordedInputEvent::Kind::buttonDown || event.kind == RecordedInputEvent::Kind::keyDown;
    });
    if (recordedSteps)
        recordsSteps = true;
}

void InputRecording::assignStepEventIDs()
{
    if (recordsSteps != true)
        return;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const RecordedInputEvent& event = events.at(i);
        if (!event.id && canBecomeStep(event.kind))
            events[i].id = RecordedInputEvent::stableID(event, i);
    }
}

InputRecording InputRecording::prepareForSave() const
{
    InputRecording copy = *this;
    copy.schemaVersion = currentSchemaVersion;
    copy.assignStepEventIDs();
    for (CursorSprite& sprite : copy.cursors)
        sprite.png.reset();
    return copy;
}

void InputRecording::fillPointerGaps()
{
    if (pointer.size() < 2)
        return;
    QList<PointerSample> filled;
    filled.reserve(pointer.size());
    filled.append(pointer.first());
    for (qsizetype i = 1; i < pointer.size(); ++i) {
        const PointerSample& before = pointer.at(i - 1);
        const PointerSample& sample = pointer.at(i);
        const double gap = sample.seconds - before.seconds;
        if (!within(gap, shortestGap) && within(gap, longestGap)
            && before.visible == sample.visible) {
            const int steps = static_cast<int>(std::ceil((gap - timeTolerance) * samplingRate));
            for (int j = 1; j < steps; ++j) {
                filled.append(PointerSample{
                    .seconds = before.seconds + gap * j / steps,
                    .x = before.x + (sample.x - before.x) * j / steps,
                    .y = before.y + (sample.y - before.y) * j / steps,
                    .visible = before.visible,
                    .cursorID = before.cursorID,
                    .interpolated = true,
                });
            }
        }
        filled.append(sample);
    }
    pointer = std::move(filled);
}

} // namespace vido
