#include "guides/session/GuidePart.h"

#include "editor/session/SessionFacet.h"

namespace vido {

GuidePart::GuidePart(SessionFacet /*host*/) {}

} // namespace vido

#include "guides/session/moc_GuidePartState.cpp"
