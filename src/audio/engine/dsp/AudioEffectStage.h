#pragma once

namespace vido {

// One effect of a chain at work: processes blocks in place over planar float
// channels and keeps its running state between them. Each kind's stage is
// made by the makeStage declared beside the kind's record.
class AudioEffectStage {
public:
    virtual ~AudioEffectStage() = default;
    // Frames by which the stage delays its output.
    virtual int latency() const { return 0; }
    // Present gain reduction in dB, never negative.
    virtual float reduction() const { return 0; }
    virtual void process(float* const* channels, int frames) = 0;
};

} // namespace vido
