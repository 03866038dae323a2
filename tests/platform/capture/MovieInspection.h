#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

namespace vido::test {

// What ffprobe and ffmpeg read back from a written movie.
struct DecodedVideo {
    int width = 0;
    int height = 0;
    std::vector<QByteArray> frames; // rgb24

    QColor pixel(size_t frame, int x, int y) const;
};

QString run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr, int timeoutMs = 30000);
DecodedVideo decodeVideo(const QString& file, int width, int height);
// Mono float samples of one audio track at 48 kHz.
std::vector<float> decodeAudio(const QString& file, int track);
// ffprobe's value of one entry of a stream, e.g. "duration" or "start_time".
double streamValue(const QString& file, const QString& stream, const QString& entry);
int streamCount(const QString& file, const QString& type);
// Relative strength of `frequency` in each 100 ms block (Goertzel, 0…1).
std::vector<double> toneStrengths(const std::vector<float>& samples, double frequency);
// Their median, so one seam does not decide.
double toneStrength(const std::vector<float>& samples, double frequency);
// The block strengths and levels as text, for a failure message.
QString describeTone(const std::vector<float>& samples, double frequency);
bool near(QColor a, QColor b, int tolerance = 24);

} // namespace vido::test
