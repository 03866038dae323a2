#include "camera/session/FramingFacet.h"

#include "camera/session/CameraPart.h"

namespace vido {

void FramingFacet::changeFraming(const std::function<void(VideoFraming&)>& change) const
{
    part<CameraPart>().changeFraming(change);
}

void FramingFacet::setFramingDevice(std::optional<VideoFraming::Device> device) const
{
    part<CameraPart>().setFramingDevice(device);
}

QCoro::Task<> FramingFacet::chooseFramingImage(bool logo) const { return part<CameraPart>().chooseFramingImage(logo); }

} // namespace vido
