#include "editor/session/CropPart.h"

#include "editor/session/SessionFacet.h"

namespace vido {

CropPart::CropPart(SessionFacet /*host*/) {}

} // namespace vido
