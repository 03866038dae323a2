#pragma once

namespace vido {

// A gain that moves linearly from `from` to `to` between two output times
// (seconds); after it the track keeps `to`.
struct GainRamp {
    double start = 0;
    double end = 0;
    double from = 1;
    double to = 1;
};

} // namespace vido
