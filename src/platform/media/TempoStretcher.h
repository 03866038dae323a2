#pragma once

#include <memory>
#include <vector>

namespace vido::media {

// Plays 48 kHz stereo float faster or slower with its pitch kept: FFmpeg's
// rubberband filter for exports, atempo where it must keep up in real time.
class TempoStretcher {
public:
    enum class Quality { realTime, best };

    // `rate` source seconds per output second, 0.25 … 4. Throws vido::Error.
    TempoStretcher(double rate, Quality quality);
    ~TempoStretcher();
    TempoStretcher(const TempoStretcher&) = delete;
    TempoStretcher& operator=(const TempoStretcher&) = delete;

    // A new rate from here on (the filter's held input too), without a break in the sound.
    void setRate(double rate);

    void push(const float* interleaved, int64_t frames);
    // No more input: what the filter still holds comes out.
    void finish();
    // Appends every finished output frame to `out`.
    void pull(std::vector<float>& out);

private:
    struct Graph;
    std::unique_ptr<Graph> graph_;
    Quality quality_;
    int64_t pushed_ = 0;
};

} // namespace vido::media
