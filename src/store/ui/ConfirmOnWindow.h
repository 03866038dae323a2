#pragma once

#include "base/Alert.h"

#include <QCoroTask>

namespace vido {

// The answer when no window can carry the question.
inline constexpr int abortModalResponse = -1001;

// Asks on the key window, else on the first visible, not minimised one, as
// a sheet. Without such a window nothing is shown and the answer is abortModalResponse.
QCoro::Task<int> confirmOnWindow(Alert alert);

} // namespace vido
