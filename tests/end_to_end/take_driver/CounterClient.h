#pragma once

#include <QPoint>

// A window at (40, 40) that shows a tick every 100 ms as a row of black and
// white blocks (lowest bit first) and flashes white below them for 300 ms
// after each click.
namespace CounterClient {

inline constexpr int x = 40;
inline constexpr int y = 40;
inline constexpr int width = 480;
inline constexpr int height = 160;
inline constexpr int bits = 16;

inline QPoint bitCentre(int bit) { return QPoint(20 + bit * 28 + 12, 32); }
inline QPoint flashCentre() { return QPoint(240, 110); }

int run();

} // namespace CounterClient
