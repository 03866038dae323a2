#include "composition/playback/SoundFeed.h"

#include "composition/AudioReader.h"
#include "platform/audio/AudioOutput.h"
#include "platform/media/TempoStretcher.h"

#include <cmath>
#include <exception>

namespace vido {

SoundFeed::SoundFeed(std::shared_ptr<AudioReader> reader, double start, double rate)
    : reader_(std::move(reader))
    , position_(int64_t(std::llround(start * AudioOutput::sampleRate)))
    , rate_(rate)
    , wanted_(rate)
    , made_{{0, start, rate}}
    , madeItem_(start)
{
    if (!ownSpeed(rate))
        stretcher_ = std::make_unique<media::TempoStretcher>(rate, media::TempoStretcher::Quality::realTime);
}

SoundFeed::~SoundFeed() = default;

double SoundFeed::Stretch::itemAt(double output) const
{
    return item + (output - double(frame)) / AudioOutput::sampleRate * rate;
}

double SoundFeed::itemSecondsAt(double heard) const
{
    const double frame = heard * AudioOutput::sampleRate;
    std::lock_guard lock(madeMutex_);
    // Stretches before the one heard are no longer asked for.
    while (made_.size() > 1 && made_[1].frame <= frame)
        made_.pop_front();
    return made_.front().itemAt(frame);
}

void SoundFeed::operator()(float* out, int64_t frames)
{
    try {
        fill(out, frames);
    } catch (const std::exception&) {
        // The picture reports a broken movie; the sound goes quiet.
        std::fill(out, out + frames * 2, 0.0f);
    }
}

bool SoundFeed::ownSpeed(double rate) { return std::abs(rate - 1) < 1e-6; }

// Once stretched, the sound stays in the stretcher: a switch back would break it.
void SoundFeed::changeRate(double rate)
{
    rate_ = rate;
    if (stretcher_)
        stretcher_->setRate(rate);
    else
        stretcher_ = std::make_unique<media::TempoStretcher>(rate, media::TempoStretcher::Quality::realTime);
}

void SoundFeed::fill(float* out, int64_t frames)
{
    {
        std::lock_guard lock(madeMutex_);
        if (const double wanted = wanted_; wanted != rate_) {
            changeRate(wanted);
            made_.push_back({output_, made_.back().itemAt(double(output_)), wanted});
        }
        output_ += frames;
        madeItem_ = made_.back().itemAt(double(output_));
    }
    while (int64_t(queue_.size()) < frames * 2) {
        if (!stretcher_) {
            const int64_t missing = frames - int64_t(queue_.size() / 2);
            const std::vector<float> samples = reader_->read(position_, missing);
            position_ += missing;
            queue_.insert(queue_.end(), samples.begin(), samples.end());
            break;
        }
        const int64_t input = std::max<int64_t>(1, std::llround(frames * rate_));
        const std::vector<float> samples = reader_->read(position_, input);
        position_ += input;
        stretcher_->push(samples.data(), input);
        std::vector<float> stretched;
        stretcher_->pull(stretched);
        queue_.insert(queue_.end(), stretched.begin(), stretched.end());
        if (stretched.empty() && ++idle_ > 8)
            break; // the filter still fills its window: pad with silence
    }
    idle_ = 0;
    const int64_t available = std::min<int64_t>(int64_t(queue_.size()), frames * 2);
    std::copy(queue_.begin(), queue_.begin() + available, out);
    std::fill(out + available, out + frames * 2, 0.0f);
    queue_.erase(queue_.begin(), queue_.begin() + available);
}

} // namespace vido
