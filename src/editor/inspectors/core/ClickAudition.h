#pragma once

#include "composition/CursorAudio.h"
#include "model/types/PointerStyle.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace vido {

// The pointer inspector's preview of the click sound: played once at the
// style's click volume on a sound output of its own, opened off the main
// thread and closed when the sound has been heard. A new press stops the
// running one; without a sound, a readable file or a sound server nothing plays.
class ClickAudition {
public:
    explicit ClickAudition(CursorAudio::SoundLookup lookup = CursorAudio::soundURL);
    ~ClickAudition();
    ClickAudition(const ClickAudition&) = delete;
    ClickAudition& operator=(const ClickAudition&) = delete;

    void play(const PointerStyle& style);
    void stop();

    // The click sound as heard: the gain of the click track applied to the
    // samples and limited to ±1 like it, each sample on both channels.
    static std::vector<float> stereoSamples(const std::vector<float>& mono, float gain);

private:
    struct Player {
        std::shared_ptr<std::atomic<bool>> done;
        std::jthread thread;
    };

    CursorAudio::SoundLookup lookup_;
    // The running preview last; earlier ones asked to stop and finishing.
    std::vector<std::unique_ptr<Player>> players_;
};

} // namespace vido
