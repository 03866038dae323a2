#pragma once

namespace vido {

// What assistive technologies see of the inspector's own buttons: the
// selected tab and the selected zoom row carry the selected state.
// Installed once.
void installInspectorAccessibility();

} // namespace vido
