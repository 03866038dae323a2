#pragma once

#include "support/media/MediaFixtures.h"
#include "support/speech/SpokenAudio.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vido::test {

// About forty words of plain English as a presenter reads them.
inline const QString readingScript = QStringLiteral(
    "Open the settings window and choose the audio tab. Turn the microphone level down until the meter stays "
    "green. Then press the record button, wait for the countdown, and read the first paragraph slowly and clearly "
    "into the microphone before you stop.");

// The script read by espeak-ng with a second of silence either side, as
// 16 kHz samples; made once.
inline const std::vector<int16_t>& readingSamples()
{
    static const std::vector<int16_t> samples = [] {
        const Spoken spoken = speak(readingScript);
        const QString padded = spoken.wav + QStringLiteral(".padded.wav");
        runFfmpeg({"-i", spoken.wav, "-af", "adelay=1000:all=1,apad=pad_dur=1", padded});
        return samples16k(padded);
    }();
    return samples;
}

} // namespace vido::test
