#include "looks/session/LooksPart.h"

namespace vido {

LooksPart::LooksPart(SessionFacet /*host*/) {}

} // namespace vido
