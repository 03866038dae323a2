#pragma once

#include <cstddef>
#include <vector>

namespace vido::test {

// Goertzel's power at `frequency` over `count` samples, one every `stride`
// floats (2 picks the left channel of interleaved stereo): |X(f)|², which a
// pure tone of amplitude A over whole periods makes A² · count² / 4.
double tonePower(const float* samples, std::size_t count, std::size_t stride, double frequency, double rate);

// The times (seconds) at which beeps start: a sample above `threshold`
// after at least 0.1 s below it.
std::vector<double> beepTimes(const float* samples, std::size_t count, std::size_t stride, double rate, float threshold);

} // namespace vido::test
