#pragma once

#include "audio/engine/mix/AudioEngineServices.h"
#include "composition/MediaServices.h"

namespace vido::test {

// The audio engine's services as the application installs them, for one test.
struct EngineInstalled {
    MediaServices services;
    EngineInstalled() { installAudioEngineServices(services); }
};

} // namespace vido::test
