#pragma once

#include "camera/types/VideoFraming.h"
#include "editor/session/SessionFacet.h"

#include <functional>

namespace vido {

// The output framing's face of the editor session: the frame around the
// picture, its device and its images.
class FramingFacet : public SessionFacet {
public:
    using SessionFacet::SessionFacet;

    void changeFraming(const std::function<void(VideoFraming&)>& change) const;
    // Switching a device frame on fills the defaults still at zero.
    void setFramingDevice(std::optional<VideoFraming::Device> device) const;
    // A picture the user picks as the logo or as the background.
    QCoro::Task<> chooseFramingImage(bool logo) const;
};

} // namespace vido
