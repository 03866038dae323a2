#include "composition/playback/types/Placement.h"

namespace vido {

bool Placement::isCover() const { return kind == Kind::cover || kind == Kind::coverKeyframe; }

} // namespace vido
