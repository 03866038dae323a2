#pragma once

#include <QString>

namespace vido {

// A user's or a preset's text as the title of a menu entry, button or check
// box: Qt reads "&" as the mark of a shortcut letter, so each is doubled to
// show as itself.
inline QString menuTitle(QString text) { return text.replace(QLatin1Char('&'), QLatin1String("&&")); }

} // namespace vido
