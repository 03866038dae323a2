#pragma once

#include <QString>
#include <memory>
#include <stop_token>
#include <vector>

namespace vido::media {

// One audio track as the file holds it: its own rate and channel count,
// planar float, read from start to end with each block's presentation time.
// Offline renders read this way: the 48 kHz stereo decoder would change a
// mono track's level and every other rate.
class NativeAudioDecoder {
public:
    struct Block {
        double time = 0; // seconds on the file's timeline; NaN when unknown
        int frames = 0;
        std::vector<std::vector<float>> channels;
    };

    virtual ~NativeAudioDecoder() = default;
    virtual int channels() const = 0;
    virtual double sampleRate() const = 0;
    // The next decoded block; false at the end. Throws the German read error.
    virtual bool next(Block& block) = 0;
};

// The `ordinal`-th audio track, or none when the file has no such track.
// Throws the German read error when the file does not open.
std::unique_ptr<NativeAudioDecoder> openNativeAudioDecoder(const QString& path, int ordinal, std::stop_token stop = {});

} // namespace vido::media
