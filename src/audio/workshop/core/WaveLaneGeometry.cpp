#include "audio/workshop/core/WaveLaneGeometry.h"

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr double microsecond = 1e-6;

} // namespace

double WaveLaneGeometry::span() const
{
    const double s = upper - lower;
    return s < microsecond ? microsecond : s;
}

double WaveLaneGeometry::x(double time) const
{
    return width * (time - lower) / span();
}

double WaveLaneGeometry::y(double dB) const
{
    return height * (18 - std::clamp(dB, -36.0, 18.0)) / 54;
}

double WaveLaneGeometry::dBAt(double pointerY) const
{
    const double v = height >= 1 ? pointerY / height : pointerY;
    return v < 0 ? 18 : std::round(18 - std::min(v, 1.0) * 54);
}

double WaveLaneGeometry::timeAt(double pointerX, const AudioWorkshopTiming& timing, const AudioWaveform* waveform,
                                const AudioWaveform::Samples* samples) const
{
    const double p = std::clamp(width < 1 ? pointerX : pointerX / width, 0.0, 1.0);
    const double t = lower + p * span();
    if (!waveform || !samples || waveform->rate() <= 0)
        return t;
    const auto m = timing.materialTime(t);
    if (!m)
        return t;
    const double rate = waveform->rate();
    const auto centre = int64_t(std::round(rate * *m));
    const int64_t radius = std::min<int64_t>(int64_t(rate * 0.003), 128);
    const double reach = (upper - lower < microsecond ? microsecond : span()) / 4;
    const auto crossing = [&](int64_t k) -> std::optional<double> {
        const auto before = samples->value(k - 1);
        const auto at = samples->value(k);
        if (!before || !at)
            return std::nullopt;
        if (!(*at == 0 || ((*before < 0) != (*at < 0))))
            return std::nullopt;
        const auto u = timing.outputTime(double(k) / rate);
        if (!u || *u < lower || *u >= upper || std::abs(*u - t) >= reach)
            return std::nullopt;
        return u;
    };
    for (int64_t i = 0; i <= radius; ++i) {
        if (const auto u = crossing(centre - i))
            return *u;
        if (const auto u = crossing(centre + i))
            return *u;
    }
    return t;
}

bool WaveLaneGeometry::wantsSamples(double rate) const
{
    return rate * span() / std::max(width, 1.0) < AudioWaveform::baseBlockFrames;
}

WaveLaneGeometry::Picture WaveLaneGeometry::picture(const AudioWorkshopTiming& timing, const AudioWaveform& waveform,
                                                    const AudioWaveform::Samples* samples) const
{
    Picture result;
    const int columns = std::max(int(width), 1);
    const double seconds = span() / columns;
    const double rate = waveform.rate();
    const double frames = rate * seconds;
    const auto block = int64_t(std::ceil(frames));
    const double mid = height / 2;
    bool broken = true;
    int64_t previous = 0;
    for (int i = 0; i < columns; ++i) {
        const auto m = timing.materialTime(lower + seconds * i);
        if (!m) {
            broken = true;
            continue;
        }
        const auto frame = int64_t(rate * *m);
        const double x = i + 0.5;
        if (frames < 2 && samples) {
            if (const auto v = samples->value(frame)) {
                const QPointF point(x, mid - mid * *v);
                if (broken || frame - previous > 2 || result.runs.isEmpty())
                    result.runs.push_back({point});
                else
                    result.runs.back().push_back(point);
                broken = false;
                previous = frame;
                continue;
            }
        }
        double peak = 0;
        double rms = 0;
        bool fromSamples = false;
        if (samples && block >= 1 && block < AudioWaveform::baseBlockFrames && samples->value(frame)
            && samples->value(frame + block - 1)) {
            double squares = 0;
            for (int64_t k = frame; k < frame + block; ++k) {
                const double v = *samples->value(k);
                peak = std::max(peak, std::abs(v));
                squares += v * v;
            }
            rms = std::sqrt(squares / double(block));
            fromSamples = true;
        }
        if (!fromSamples) {
            const AudioWaveform::Level level = waveform.level(*m, seconds);
            peak = level.peak;
            rms = level.rms;
        }
        result.columns.push_back({x, std::min(peak, 1.0), std::min(rms, 1.0)});
    }
    return result;
}

} // namespace vido
