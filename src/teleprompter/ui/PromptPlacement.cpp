#include "teleprompter/ui/PromptPlacement.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr int frameHeight = 272;
constexpr int belowTop = 10;

bool builtIn(const QString& name)
{
    return name.startsWith(QLatin1String("eDP"), Qt::CaseInsensitive) || name.startsWith(QLatin1String("LVDS"), Qt::CaseInsensitive)
           || name.startsWith(QLatin1String("DSI"), Qt::CaseInsensitive);
}

} // namespace

std::optional<QRect> promptFrame(const QList<PromptScreenInfo>& screens, int primary, double width)
{
    const auto found = std::find_if(screens.begin(), screens.end(), [](const PromptScreenInfo& s) { return builtIn(s.name); });
    const PromptScreenInfo* screen = found != screens.end() ? &*found
                                     : primary >= 0 && primary < screens.size() ? &screens[primary]
                                                                                : nullptr;
    if (!screen)
        return std::nullopt;
    const QRect area = screen->available;
    const int w = int(std::lround(std::clamp(width, 1.0, double(area.width()))));
    return QRect(area.left() + (area.width() - w) / 2, area.top() + belowTop, w, frameHeight);
}

} // namespace vido
