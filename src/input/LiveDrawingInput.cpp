#include "input/LiveDrawingInput.h"

#include "input/InputClock.h"

#include <mutex>

namespace vido {

namespace {

// Written on the main thread, read on the input recorder's.
std::mutex mutex;
bool drawing = false;
std::optional<uint64_t> openedAt;
uint64_t closedAt = 0;

} // namespace

void LiveDrawingInput::setActive(bool active, uint64_t atMs)
{
    std::lock_guard lock(mutex);
    if (active == drawing)
        return;
    drawing = active;
    if (active)
        openedAt = atMs;
    else
        closedAt = atMs;
}

void LiveDrawingInput::setActive(bool active) { setActive(active, InputClock::hostTicks()); }

bool LiveDrawingInput::suppresses(bool isButtonOrKey, uint64_t eventMs)
{
    std::lock_guard lock(mutex);
    return isButtonOrKey && openedAt && eventMs >= *openedAt && (drawing || eventMs <= closedAt);
}

bool LiveDrawingInput::suppresses(bool isButtonOrKey)
{
    std::lock_guard lock(mutex);
    return isButtonOrKey && drawing;
}

std::optional<LiveDrawingShortcut> LiveDrawingShortcuts::fromRawValue(const QString& raw)
{
    if (raw == QLatin1String("D"))
        return LiveDrawingShortcut::d;
    if (raw == QLatin1String("F"))
        return LiveDrawingShortcut::f;
    if (raw == QLatin1String("G"))
        return LiveDrawingShortcut::g;
    return std::nullopt;
}

QString LiveDrawingShortcuts::rawValue(LiveDrawingShortcut shortcut)
{
    switch (shortcut) {
    case LiveDrawingShortcut::d: return QStringLiteral("D");
    case LiveDrawingShortcut::f: return QStringLiteral("F");
    case LiveDrawingShortcut::g: return QStringLiteral("G");
    }
    return {};
}

int64_t LiveDrawingShortcuts::keyCode(LiveDrawingShortcut shortcut)
{
    switch (shortcut) {
    case LiveDrawingShortcut::d: return 2;
    case LiveDrawingShortcut::f: return 3;
    case LiveDrawingShortcut::g: return 5;
    }
    return 2;
}

} // namespace vido
