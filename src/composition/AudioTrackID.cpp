#include "composition/AudioTrackID.h"

namespace vido::EditorAudio {

namespace {

constexpr int64_t firstCopy = 2'100'000'000;
constexpr int64_t secondCopy = 2'100'001'024;
constexpr int64_t tracks = 1024;

} // namespace

int32_t trackID(int index, int copy)
{
    return int32_t((copy == 0 ? firstCopy : secondCopy) + index);
}

std::optional<TrackCopy> decodeTrackID(int64_t id)
{
    if (id >= firstCopy && id < firstCopy + tracks)
        return TrackCopy{int(id - firstCopy), 0};
    if (id >= secondCopy && id < secondCopy + tracks)
        return TrackCopy{int(id - secondCopy), 1};
    return std::nullopt;
}

} // namespace vido::EditorAudio
