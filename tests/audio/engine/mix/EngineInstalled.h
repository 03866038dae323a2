#pragma once

#include "audio/engine/mix/AudioEngineServices.h"
#include "composition/MediaServices.h"

namespace vido::test {

// The audio engine installed as the application installs it, for one test.
struct EngineInstalled {
    std::shared_ptr<const MediaServices> old = MediaServices::current();
    EngineInstalled()
    {
        MediaServices services = *old;
        installAudioEngineServices(services);
        MediaServices::install(std::move(services));
    }
    ~EngineInstalled() { MediaServices::install(*old); }
};

} // namespace vido::test
