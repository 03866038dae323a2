#pragma once

#include <QString>

#include <vector>

namespace vido::test {

// A stage for the sync of sound and picture, written straight through the
// segment writer at 30 fps: black frames that turn white for one frame, and
// a 50 ms 1 kHz beep, at the same instants (seconds from the first frame).
// The sound runs from 50 ms before the first frame to the end of the last.
void writeAvStage(const QString& file, double seconds, const std::vector<double>& instants);

// On the movie's clock: where the picture turns white, and where the sound
// starts to beep.
std::vector<double> flashTimes(const QString& file);
std::vector<double> beepTimes(const QString& file);

// Mono 48 kHz samples of one audio track on the movie's clock: sample i
// sounds at i / 48000 s, silence standing in before the track begins and in
// every gap between its packets.
std::vector<float> decodeAudioOnMovieClock(const QString& file, int track);

} // namespace vido::test
