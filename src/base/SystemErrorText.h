#pragma once

#include <QString>

namespace vido {

// Not a number the system gives: a reader found a FIFO, a device or a socket
// where it reads a file. Above every errno of Linux, so it travels where one
// does.
inline constexpr int notRegularFile = 4000;

// A German sentence for a system error number (errno), for every message
// that passes an operating-system failure on to the user.
QString systemErrorText(int code);

} // namespace vido
