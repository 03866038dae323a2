#include "editor/inspectors/core/ClickAudition.h"

#include "platform/audio/AudioOutput.h"
#include "platform/media/SoundFile.h"
#include "render/effects/ClickTrackMix.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace vido {

namespace {

using Flag = std::shared_ptr<std::atomic<bool>>;

// Blocking: reads the sound, waits until the previews before it have closed
// their outputs (so two never sound at once), plays it and waits until it
// has been heard or the preview is stopped.
void playOnce(std::stop_token stop, QString path, float gain, Flag done, std::vector<Flag> before)
{
    struct Finished {
        std::atomic<bool>& flag;
        ~Finished() { flag = true; }
    } finished{*done};
    std::vector<float> samples;
    try {
        media::SoundSamples sound = media::readSound(path);
        if (std::abs(sound.sampleRate - AudioOutput::sampleRate) > 0.01 || sound.firstChannel.empty())
            return;
        samples = ClickAudition::stereoSamples(sound.firstChannel, gain);
    } catch (const std::exception&) {
        return;
    }
    for (const Flag& earlier : before)
        while (!earlier->load() && !stop.stop_requested())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (stop.stop_requested())
        return;
    std::unique_ptr<AudioOutput> output = AudioOutput::open();
    if (!output || stop.stop_requested())
        return;
    const auto frames = int64_t(samples.size() / 2);
    const double seconds = double(frames) / AudioOutput::sampleRate;
    auto next = std::make_shared<int64_t>(0);
    output->start([samples = std::move(samples), frames, next](float* interleaved, int64_t count) {
        const int64_t copied = std::clamp<int64_t>(frames - *next, 0, count);
        std::memcpy(interleaved, samples.data() + *next * 2, size_t(copied) * 2 * sizeof(float));
        std::fill(interleaved + copied * 2, interleaved + count * 2, 0.0f);
        *next += copied;
    });
    while (!stop.stop_requested() && output->heardSeconds() < seconds)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    output->stop();
}

} // namespace

ClickAudition::ClickAudition(CursorAudio::SoundLookup lookup)
    : lookup_(std::move(lookup))
{
}

ClickAudition::~ClickAudition()
{
    stop();
    players_.clear(); // joins
}

std::vector<float> ClickAudition::stereoSamples(const std::vector<float>& mono, float gain)
{
    std::vector<float> stereo(mono.size() * 2);
    for (size_t i = 0; i < mono.size(); ++i)
        stereo[2 * i] = stereo[2 * i + 1] = std::clamp(mono[i] * gain, -1.0f, 1.0f);
    return stereo;
}

void ClickAudition::play(const PointerStyle& style)
{
    stop();
    // Finished previews are let go; one still closing its output is kept until it has.
    std::erase_if(players_, [](const std::unique_ptr<Player>& player) { return player->done->load(); });
    if (!style.clickSound)
        return;
    const std::optional<QString> path = lookup_(*style.clickSound);
    if (!path)
        return;
    const float gain = ClickTrackMix::baseGain(style);
    std::vector<Flag> before;
    for (const std::unique_ptr<Player>& earlier : players_)
        before.push_back(earlier->done);
    auto player = std::make_unique<Player>();
    player->done = std::make_shared<std::atomic<bool>>(false);
    player->thread = std::jthread(playOnce, *path, std::isfinite(gain) ? gain : 0.0f, player->done, std::move(before));
    players_.push_back(std::move(player));
}

void ClickAudition::stop()
{
    for (const std::unique_ptr<Player>& player : players_)
        player->thread.request_stop();
}

} // namespace vido
