#include "camera/session/FramingFacet.h"

#include "editor/session/EditorSession.h"

namespace vido {

void FramingFacet::changeFraming(const std::function<void(VideoFraming&)>& change) const
{
    session().changeFraming(change);
}

void FramingFacet::setFramingDevice(std::optional<VideoFraming::Device> device) const
{
    session().setFramingDevice(device);
}

QCoro::Task<> FramingFacet::chooseFramingImage(bool logo) const { return session().chooseFramingImage(logo); }
void FramingFacet::setShowingPresets(bool showing) const { session().setShowingPresets(showing); }

} // namespace vido
