#include "audio/engine/mix/AudioMix.h"

#include "platform/media/AudioDecoder.h"

namespace vido {

void AudioMix::add(int trackId, Track track)
{
    if (track.processor)
        track.processor->prepare({media::AudioDecoder::sampleRate, true, true, 32});
    if (!tracks_.contains(trackId))
        order_.push_back(trackId);
    tracks_.insert(trackId, State{std::move(track), -1});
}

const AudioMix::Track* AudioMix::track(int trackId) const
{
    const auto found = tracks_.constFind(trackId);
    return found == tracks_.constEnd() ? nullptr : &found->track;
}

void AudioMix::process(int trackId, int64_t start, float* samples, int64_t frames) const
{
    const auto found = tracks_.find(trackId);
    if (found == tracks_.end() || frames <= 0)
        return;
    State& state = *found;
    if (TrackAudioProcessor* processor = state.track.processor.get()) {
        if (start != state.next)
            processor->reset();
        const TrackAudioProcessor::Buffer buffer{samples, 2, frames * 2 * int64_t(sizeof(float))};
        processor->process({&buffer, 1}, int(frames), double(start) / media::AudioDecoder::sampleRate);
    }
    state.next = start + frames;
    const VolumeTrack& volume = state.track.volume;
    if (volume.isEmpty())
        return;
    for (int64_t i = 0; i < frames; ++i) {
        const float gain = volume.at(double(start + i) / media::AudioDecoder::sampleRate);
        samples[2 * i] *= gain;
        samples[2 * i + 1] *= gain;
    }
}

std::shared_ptr<AudioMix> AudioMix::clone() const
{
    auto copy = std::make_shared<AudioMix>();
    for (int id : order_) {
        Track track = tracks_.value(id).track;
        if (track.processor) {
            const TrackAudioProcessor& p = *track.processor;
            track.processor = std::make_shared<TrackAudioProcessor>(p.processVoice(), p.compress(), p.seams(), p.second());
        }
        copy->add(id, std::move(track));
    }
    return copy;
}

} // namespace vido
