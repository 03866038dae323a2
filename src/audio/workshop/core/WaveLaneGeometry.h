#pragma once

#include "audio/engine/cache/AudioWaveform.h"
#include "render/timing/AudioWorkshopTiming.h"

#include <QList>
#include <QPointF>
#include <optional>

namespace vido {

// Where a lane of width × height draws output times and levels, and what
// a pointer position means; all output times lie in lower ..< upper.
struct WaveLaneGeometry {
    double width = 0;
    double height = 0;
    double lower = 0;
    double upper = 0;

    // The visible span, one microsecond when shorter.
    double span() const;
    double x(double time) const;
    // +18 dB on the top edge, −36 dB on the bottom one.
    double y(double dB) const;
    // Whole dB from −36 to 18; above the lane reads 18.
    double dBAt(double y) const;
    // Clamped into the viewport; with `samples` a zero crossing within 3 ms
    // (128 frames) and a quarter span is taken, the nearer, the earlier on a tie.
    double timeAt(double x, const AudioWorkshopTiming& timing, const AudioWaveform* waveform,
                  const AudioWaveform::Samples* samples) const;

    // One column per point of width: a peak and an RMS bar, or a point of
    // the raw-sample line where a column holds fewer than 2 frames.
    struct Column {
        double x = 0;
        double peak = 0;
        double rms = 0;
    };
    struct Picture {
        QList<Column> columns;
        QList<QList<QPointF>> runs;
    };
    Picture picture(const AudioWorkshopTiming& timing, const AudioWaveform& waveform,
                    const AudioWaveform::Samples* samples) const;
    // Whether a column holds fewer frames than the pyramid's finest block.
    bool wantsSamples(double rate) const;
};

} // namespace vido
