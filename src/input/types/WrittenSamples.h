#pragma once

#include "model/types/PointerSample.h"

#include <functional>
#include <string_view>

namespace vido {

// Reads the pointer samples of `part`, objects joined by commas, into
// [first, stop) when they stand exactly as the writer lays them out: compact,
// members in its order, cursor identifiers in plain ASCII. Anything else, or
// another number of samples, gives false: the caller then reads the part the
// general way, which decides every value and error. `cursorID` gives the
// shared text of an identifier; it is asked only when the identifier changes.
bool readWrittenSamples(std::string_view part, PointerSample* first, PointerSample* stop,
                        const std::function<QString(std::string_view)>& cursorID);

} // namespace vido
