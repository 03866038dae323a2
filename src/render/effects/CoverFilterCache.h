#pragma once

#include "base/Image.h"
#include "model/types/CoverRegion.h"

#include <functional>

namespace vido {

// The blurred or pixellated pixels of the latest covers: a cover whose
// pixels and rectangle did not change since an earlier frame (a cover over
// still content) gets its filtered pixels again instead of a new filter run.
// Safe from any number of compositor threads.
namespace CoverFilterCache {

using Filter = std::function<void(ConstImageView source, ImageView destination)>;

// `destination` made from `source` by `filter`, which depends on nothing but
// `style` and the source's pixels and size. Source and destination have one
// size and may be the same pixels.
void filter(CoverRegion::Style style, ConstImageView source, ImageView destination, const Filter& filter);

} // namespace CoverFilterCache

} // namespace vido
