#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

namespace vido {

class AudioReader;
namespace media {
class TempoStretcher;
}

// Sound of the item from item time `start` at a rate, pitch kept. The rate
// changes inside the running stretcher, so speed ramps play without a break.
// Played from the start at the sound's own speed it is passed on unchanged:
// the stretcher shifts sound that follows silence up to 40 ms ahead of the
// picture.
//
// Threads: the sound output calls it; setRate, itemSecondsAt and
// madeSeconds come from the main thread.
class SoundFeed {
public:
    SoundFeed(std::shared_ptr<AudioReader> reader, double start, double rate);
    ~SoundFeed();

    void setRate(double rate) { wanted_ = rate; }

    // The item time of the sound heard `heard` seconds after the start. The
    // server still holds sound made at earlier rates: each output frame
    // counts at the rate it was made, so a rate change is heard, and
    // counted, only once the sound made at the new rate plays.
    double itemSecondsAt(double heard) const;

    // The item time of the next sound made.
    double madeSeconds() const { return madeItem_; }

    // The next `frames` interleaved stereo frames at 48 kHz.
    void operator()(float* out, int64_t frames);

private:
    static bool ownSpeed(double rate);
    void changeRate(double rate);
    void fill(float* out, int64_t frames);

    std::shared_ptr<AudioReader> reader_;
    int64_t position_;
    std::unique_ptr<media::TempoStretcher> stretcher_; // none while the sound passes unchanged
    double rate_;
    std::atomic<double> wanted_;
    std::deque<float> queue_;
    int idle_ = 0;
    // Output frames from `frame` on were made at `rate` from item time `item` on.
    struct Stretch {
        int64_t frame;
        double item;
        double rate;
        double itemAt(double output) const;
    };
    int64_t output_ = 0; // frames handed to the output
    mutable std::mutex madeMutex_;
    mutable std::deque<Stretch> made_;
    std::atomic<double> madeItem_;
};

} // namespace vido
