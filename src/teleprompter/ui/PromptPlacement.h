#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

namespace vido {

struct PromptScreenInfo {
    QString name;       // the output's name: "eDP-1", "HDMI-1" …
    QRect available;    // without panels and docks
};

// The prompt window's frame, title bar included: on the first built-in
// screen (eDP, LVDS, DSI) else the primary one, `width` wide at most the
// screen's, 272 high, centred 10 below the top. None without screens.
std::optional<QRect> promptFrame(const QList<PromptScreenInfo>& screens, int primary, double width);

} // namespace vido
