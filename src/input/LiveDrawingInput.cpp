#include "input/LiveDrawingInput.h"

#include <atomic>

namespace vido {

namespace {

std::atomic<bool> drawing = false;

} // namespace

void LiveDrawingInput::setActive(bool active) { drawing.store(active); }

bool LiveDrawingInput::suppresses(bool isButtonOrKey) { return isButtonOrKey && drawing.load(); }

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
