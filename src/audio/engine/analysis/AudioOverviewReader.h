#pragma once

#include "audio/engine/types/AudioOverview.h"

#include <QCoroTask>
#include <QString>
#include <optional>
#include <stop_token>
#include <vector>

namespace vido {

// Reads a movie's sound once into an `AudioOverview`: per bin of at least
// 20 ms (at most 120000 bins) the peak and RMS level, then pauses and speech
// activity found from the levels. Nothing is written.
namespace AudioOverviewReader {

// The running sums of one read; peaks span every track, sums and counts one.
struct Bins {
    double interval = 0.02;
    std::vector<float> peaks;
    std::vector<double> sums;
    std::vector<int64_t> counts;
    bool found = false;
};

// Bins for `duration` seconds; none for a non-finite or negative duration.
Bins binsFor(double duration);
// Adds one decoded block starting at `time` seconds.
void accumulate(Bins& bins, const float* const* channels, int channelCount, int frames, double time, double rate);
QList<AudioOverview::Pause> findPauses(const QList<float>& levels, double interval);
QList<SpeechSpan> findActivity(const QList<float>& levels, double interval);

// With `track`, only that audio track (none beyond the tracks); otherwise all,
// the larger track's peak and level per bin. Throws the reader's error.
AudioOverview loadNow(const QString& movie, std::optional<int> track, double duration, std::stop_token stop = {});
// The same on the low-priority pool.
QCoro::Task<AudioOverview> load(QString movie, std::optional<int> track, double duration, std::stop_token stop = {});

} // namespace AudioOverviewReader

} // namespace vido
