// A movie from outside, read the way the editor and the library read it:
// probed, its tracks decoded exactly, a thumbnail and the filmstrip taken.
// Each reader runs on its own, so one that refuses the file does not hide
// the others.
#include "FuzzFile.h"
#include "base/Error.h"
#include "editor/timeline/base/TimelineThumbnails.h"
#include "platform/media/AudioDecoder.h"
#include "platform/media/FrameGrabber.h"
#include "platform/media/MediaProber.h"
#include "platform/media/NativeAudioDecoder.h"
#include "platform/media/VideoDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace vido;

void requireFits(const Image& image, QSize box)
{
    if (!image.isNull() && (image.width() > box.width() || image.height() > box.height())) {
        std::fprintf(stderr, "a picture of %dx%d beyond its box\n", image.width(), image.height());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::writeFile(QStringLiteral("movie.mp4"), data, size);
    double duration = 0;
    fuzz::guarded([&] { duration = media::FFmpegProber().probe(path).duration; });
    const double end = std::isfinite(duration) ? std::clamp(duration, 0.0, 1e6) : 0;

    fuzz::guarded([&] {
        const auto decoder = media::openVideoDecoder(path);
        for (const double t : {0.0, end / 2, end})
            decoder->frame(t);
    });
    fuzz::guarded([&] {
        const auto decoder = media::openAudioDecoder(path);
        for (const double t : {0.0, end / 2})
            decoder->read(int64_t(t * media::AudioDecoder::sampleRate), 4800);
    });
    fuzz::guarded([&] {
        const auto decoder = media::openNativeAudioDecoder(path, 0);
        media::NativeAudioDecoder::Block block;
        for (int i = 0; decoder && i < 64 && decoder->next(block); ++i) {
        }
    });
    const media::FFmpegFrameGrabber grabber;
    fuzz::guarded([&] {
        const QSize box(600, 338); // the library's poster
        requireFits(grabber.image(path, {std::min(end / 4, 2.0), 0, box, 0}), box);
    });
    // A loose movie: no picture cache, every picture decoded.
    for (const QImage& picture : TimelineThumbnails::frames(path, end, {}))
        if (picture.width() > TimelineThumbnails::maximumSize.width()
            || picture.height() > TimelineThumbnails::maximumSize.height()) {
            std::fprintf(stderr, "a filmstrip picture beyond its box\n");
            std::abort();
        }
    return 0;
}
