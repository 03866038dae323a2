#pragma once

#include <QString>

namespace vido {

// A German sentence for a system error number (errno), for every message
// that passes an operating-system failure on to the user.
QString systemErrorText(int code);

} // namespace vido
