#pragma once

#include "audio/engine/dsp/AudioBuffer.h"
#include "audio/engine/dsp/AudioFile.h"
#include "model/types/AudioEffect.h"

#include <QList>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <vector>

namespace vido {

// A long offline render cut into spans of time that run on all cores. Each
// span starts its chain early, so stages with memory have settled when its
// first frame comes, and reads past its end for the chain's look-ahead: its
// frames match one render from frame 0 to within rounding.
namespace AudioSpanRender {

struct Span {
    int64_t start = 0;
    int64_t end = 0;
};

// Spans start on whole 100 ms loudness blocks and whole hops of every
// spectral stage at 48 kHz (6.4 s).
constexpr int64_t grid = 307200;
// How early a span starts its chain: far beyond the longest release.
constexpr int64_t preroll = 2 * grid;

// Spans of about equal length on the grid covering [0, total): at most
// `count`, and none shorter than `minimum` frames unless the whole is.
std::vector<Span> split(int64_t total, int count, int64_t minimum = 4 * grid);

// Runs `work` with the index of every span, each on a thread of its own;
// waits for all, then rethrows the first failure.
void forEach(const std::vector<Span>& spans, const std::function<void(size_t index)>& work);

// Fills `block` with `block.frameLength` frames of the stream from frame `from`.
using Source = std::function<void(int64_t from, AudioBuffer& block)>;

// Frames [span.start, span.end) of a stream of `total` frames through
// `effects` into `out`. `settle`, when given, sees the output of the
// pre-roll that comes before the span.
void render(const Source& source, int64_t total, const Span& span, const QList<AudioEffect>& effects, int channels,
            double sampleRate, AudioSink& out, AudioSink* settle, std::stop_token stop);

} // namespace AudioSpanRender

} // namespace vido
