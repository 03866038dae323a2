#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace vido::test {

// US-English speech made by espeak-ng at test time.
struct Spoken {
    QString wav;
    // Seconds of the file, silence at its ends included.
    double length = 0;
    int words = 0;
};

// `text` spoken into a WAV file of the scratch folder.
Spoken speak(const QString& text);
// A sentence and where it starts in a movie.
struct Line {
    double at = 0;
    QString text;
};

// A movie of `length` seconds at `path` (made once): a test picture, a
// silent AAC track 0 and an AAC track 1 that speaks the lines. Returns
// where each line's file lies on the timeline.
QList<Spoken> spokenMovie(const QString& path, const QList<Line>& lines, double length);

// Any sound file as 16 kHz mono 16-bit samples.
std::vector<int16_t> samples16k(const QString& path);

} // namespace vido::test
