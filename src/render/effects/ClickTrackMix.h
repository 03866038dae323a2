#pragma once

#include "model/types/PointerStyle.h"
#include "render/timing/CursorTiming.h"

#include <QList>
#include <cstdint>
#include <span>
#include <vector>

namespace vido::ClickTrackMix {

constexpr int sampleRate = 48000;
constexpr int blockFrames = 8192;

// The click sounds heard in the output: clicks inside a looping tail are
// dropped when the video lasts 3 s or more.
QList<OutputClick::Hit> audibleHits(const PointerStyle& style, const QList<RecordedClick>& clicks,
                                    const CursorTiming& timing, double frameDuration);
// The linear gain of the style's click volume, limited to −30 … +6 dB.
float baseGain(const PointerStyle& style);
// ceil(duration × 48000), at least 0.
int64_t frameCount(double duration);

// Mixes hits of one sound into consecutive blocks of the track. Each hit
// plays the sound resampled by its pitch (linear interpolation) at the base
// gain and its level; a sound that is still playing at a block's start is
// carried into it to its end.
class Mixer {
public:
    Mixer(std::vector<float> sound, QList<OutputClick::Hit> hits, float gain);
    // The block starting at track frame `first`; blocks come in order.
    void render(int64_t first, std::span<float> block);

private:
    std::vector<float> sound_;
    QList<OutputClick::Hit> hits_;
    QList<int64_t> starts_; // first frame of each hit
    QList<int64_t> lengths_;
    float gain_;
    qsizetype next_ = 0;
};

} // namespace vido::ClickTrackMix
