#include "audio/engine/analysis/AudioQuietRoom.h"

#include "base/Background.h"
#include "audio/engine/dsp/AudioBuffer.h"
#include "audio/engine/dsp/AudioFile.h"
#include "base/Cancelled.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr double windowSeconds = 0.7;
constexpr int64_t maximumWindows = 1200;
constexpr double silence = 1e-12; // −120 dBFS as a mean square

} // namespace

std::optional<AudioQuietRoom::Range> AudioQuietRoom::quietestWindow(const QString& path, std::stop_token stop)
{
    auto reader = AudioFile::open(path);
    const double rate = reader->sampleRate();
    const auto window = static_cast<int64_t>(rate * windowSeconds);
    const int64_t length = reader->length();
    if (window < 1 || window > length)
        return std::nullopt;
    AudioBuffer buffer(reader->channels(), int(window));
    const int64_t hop = std::max(length / maximumWindows, window);
    std::optional<Range> taken;
    double smallest = 0;
    for (int64_t start = 0; start + window <= length; start += hop) {
        throwIfStopped(stop);
        reader->seek(start);
        const int64_t got = reader->readFully(buffer.channels(), int(window));
        if (got == 0)
            continue;
        double sum = 0;
        const float* x = buffer.channel(0);
        for (int64_t i = 0; i < got; ++i)
            sum += double(x[i]) * x[i];
        const double meanSquare = sum / double(got);
        if (meanSquare > silence && std::isfinite(meanSquare) && (!taken || meanSquare < smallest)) {
            taken = Range{double(start) / rate, double(start + window) / rate};
            smallest = meanSquare;
        }
    }
    return taken;
}

QCoro::Task<std::optional<AudioQuietRoom::Range>> AudioQuietRoom::find(QString path, std::stop_token stop)
{
    // Named, never a temporary inside co_await: GCC 12 destroys such temporaries twice.
    auto work = [path, stop] { return quietestWindow(path, stop); };
    auto task = inBackground(work, BackgroundPriority::utility);
    co_return co_await std::move(task);
}

} // namespace vido
