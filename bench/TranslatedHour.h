#pragma once

#include "model/EditingProject.h"

namespace vido::bench {

// The hour-long project with an English translation of its captions, a
// tenth of whose sentences changed since they were translated.
EditingProject translatedHour();

} // namespace vido::bench
