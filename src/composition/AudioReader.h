#pragma once

#include "composition/AudioMixProcessor.h"
#include "composition/EditorVideo.h"
#include "platform/media/AudioDecoder.h"
#include "platform/media/TempoStretcher.h"

#include <memory>
#include <stop_token>
#include <vector>

namespace vido {

// The sound of a plan as one 48 kHz stereo stream: every audio edit
// decoded, spans at other rates stretched with their pitch kept, each track
// through the plan's audio mix (unity without one), then summed. Output sample 0 is the start of the plan's range. One
// caller at a time.
class AudioReader {
public:
    struct Options {
        // atempo instead of rubberband, for playback that must keep up.
        bool realTime = false;
        // The plan's audio mix (volumes, ducking, crossfades).
        std::shared_ptr<const AudioMixProcessor> mix = {};
    };

    // Throws the German read error when a source does not open.
    AudioReader(const EditorVideo::RenderPlan& plan, Options options, std::stop_token stop = {});
    ~AudioReader();

    int64_t sampleCount() const;
    // Exactly `count` interleaved stereo frames from output sample `start`.
    std::vector<float> read(int64_t start, int64_t count);

private:
    struct Edit;
    void readEdit(Edit& edit, int64_t from, int64_t count, float* into);

    MediaTimeRange range_;
    Options options_;
    std::vector<std::unique_ptr<Edit>> edits_;
};

} // namespace vido
