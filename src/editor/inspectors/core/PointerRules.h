#pragma once

#include "model/types/PointerStyle.h"

#include <functional>

namespace vido {

class SessionFacet;

// The project's pointer style, or the defaults when it has none.
PointerStyle pointerStyleOrDefaults(const SessionFacet& session);
// Writes the changed style (of the defaults when the project has none) back
// as one project edit and refreshes the preview; every call writes.
void changePointerStyle(const SessionFacet& session, const std::function<void(PointerStyle&)>& change);

// A slider value stored as smoothing (whole part) and smooth (above 0).
void storeSmoothing(PointerStyle& style, double value);

// The camera-blur switch works only with some motion blur.
bool cameraBlurAvailable(const PointerStyle& style);

// Outputs shorter than this draw no cursor loop.
inline constexpr double cursorLoopMinimumOutput = 3;
bool cursorLoopAvailable(double outputDuration);

// The click volume in whole decibels for its label; −12 when none is stored
// and 0 when the stored number is not finite.
long long shownClickVolume(const PointerStyle& style);

} // namespace vido
