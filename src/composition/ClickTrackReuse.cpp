#include "composition/ClickTrackReuse.h"

#include "render/effects/ClickTrackMix.h"

#include <mutex>

namespace vido::CursorAudio {

namespace {

// What the rendered track depends on.
struct TrackInputs {
    std::optional<QString> sound;
    float gain = 0;
    QList<OutputClick::Hit> hits;
    int64_t frames = 0;

    bool operator==(const TrackInputs&) const = default;
};

struct LastTrack {
    std::mutex mutex;
    std::optional<TrackInputs> inputs;
    std::weak_ptr<const File> file;
};

LastTrack& lastTrack()
{
    static LastTrack last;
    return last;
}

} // namespace

std::shared_ptr<const File> reusableClickTrack(PointerStyle::ClickSound sound, const PointerStyle& style,
                                               const QList<RecordedClick>& clicks, const CursorTiming& timing,
                                               double frameDuration, std::stop_token stop, const SoundLookup& lookup)
{
    const TrackInputs inputs{lookup(sound), ClickTrackMix::baseGain(style),
                             ClickTrackMix::audibleHits(style, clicks, timing, frameDuration),
                             ClickTrackMix::frameCount(timing.duration())};
    LastTrack& last = lastTrack();
    {
        const std::lock_guard lock(last.mutex);
        if (last.inputs == inputs)
            if (std::shared_ptr<const File> held = last.file.lock())
                return held;
    }
    std::shared_ptr<const File> made = renderClickTrack(sound, style, clicks, timing, frameDuration, stop, lookup);
    if (made) {
        const std::lock_guard lock(last.mutex);
        last.inputs = inputs;
        last.file = made;
    }
    return made;
}

} // namespace vido::CursorAudio
