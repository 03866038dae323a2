// A music file the user picks, checked as the import checks it and, once
// accepted, decoded from its start and its middle as the mix reads it.
#include "FuzzFile.h"
#include "audio/engine/mix/MusicFileCheck.h"
#include "base/Error.h"
#include "platform/media/AudioDecoder.h"
#include "platform/media/MediaProber.h"

#include <algorithm>
#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vido;
    const QString file = fuzz::writeFile(QStringLiteral("music"), data, size);
    const media::FFmpegProber prober;
    try {
        EditorAudio::checkMusicFile(prober, file);
        const double length = prober.probe(file).track(media::TrackKind::audio)->duration;
        const auto decoder = media::openAudioDecoder(file, 0);
        for (const double t : {0.0, std::clamp(length / 2, 0.0, 1e6)})
            decoder->read(int64_t(t * media::AudioDecoder::sampleRate), 4800);
    } catch (const Error& error) {
        fuzz::requireMessage(error.message());
    }
    return 0;
}
