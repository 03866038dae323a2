#include "composition/MediaServices.h"

namespace vido {

MediaServices::MediaServices() : canvas(std::make_shared<CanvasLayers>()) {}

} // namespace vido
