#pragma once

#include <QString>
#include <vector>

namespace vido::media {

// A short sound read whole: its own rate, whether its samples are stored
// as floating point, and its first channel as float.
struct SoundSamples {
    double sampleRate = 0;
    bool floatSamples = false;
    int channels = 0;
    std::vector<float> firstChannel;
};

// Reads any file Qt can open, resources (":/…") included. Throws the German
// read error.
SoundSamples readSound(const QString& path);

} // namespace vido::media
