#include "guides/session/GuidePart.h"

#include "editor/session/SessionFacet.h"

namespace vido {

GuidePart::GuidePart(SessionFacet /*host*/) {}

} // namespace vido
