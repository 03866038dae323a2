#include "looks/session/LooksPart.h"

namespace vido {

LooksPart::LooksPart(SessionFacet /*host*/) {}

} // namespace vido

#include "looks/session/moc_LooksPartState.cpp"
