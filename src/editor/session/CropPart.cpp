#include "editor/session/CropPart.h"

#include "editor/session/SessionFacet.h"

namespace vido {

CropPart::CropPart(SessionFacet /*host*/) {}

} // namespace vido

#include "editor/session/moc_CropPartState.cpp"
