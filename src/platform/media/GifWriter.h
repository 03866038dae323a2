#pragma once

#include "base/Image.h"

#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <stop_token>

namespace vido::media {

// An endlessly looping GIF: each frame gets its own palette
// (palettegen stats_mode=single → paletteuse new=1) in one pass. Frames are
// placed at centisecond times; a frame lasts until the next one starts.
// A frame's colours depend on that frame alone, so up to `threads` frames
// (all cores for 0) are reduced at once and written in order.
// Throws the German write error.
class GifWriter {
public:
    GifWriter(const QString& path, QSize size, std::stop_token stop = {}, int threads = 0);
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    void write(ConstImageView rgba, int64_t centiseconds);
    // The last frame lasts until `endCentiseconds`.
    void finish(int64_t endCentiseconds);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace vido::media
