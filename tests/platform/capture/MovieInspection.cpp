#include "MovieInspection.h"
#include "support/media/ToneAnalysis.h"

#include <QProcess>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vido::test {

namespace {

constexpr size_t toneBlock = 4800; // 100 ms at 48 kHz

} // namespace

QColor DecodedVideo::pixel(size_t frame, int x, int y) const
{
    const auto* p = reinterpret_cast<const uint8_t*>(frames[frame].constData()) + (size_t(y) * size_t(width) + size_t(x)) * 3;
    return QColor(p[0], p[1], p[2]);
}

QString run(const QString& program, const QStringList& arguments, QByteArray* output, int timeoutMs)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(timeoutMs);
    if (output)
        *output = process.readAllStandardOutput();
    return QString::fromUtf8(process.readAllStandardError());
}

DecodedVideo decodeVideo(const QString& file, int width, int height)
{
    QByteArray raw;
    run("ffmpeg", {"-v", "error", "-i", file, "-map", "0:v:0", "-fps_mode", "passthrough", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"}, &raw);
    DecodedVideo video{width, height, {}};
    const qsizetype size = qsizetype(width) * height * 3;
    for (qsizetype at = 0; at + size <= raw.size(); at += size)
        video.frames.push_back(raw.mid(at, size));
    return video;
}

std::vector<float> decodeAudio(const QString& file, int track)
{
    QByteArray raw;
    run("ffmpeg", {"-v", "error", "-i", file, "-map", QString("0:a:%1").arg(track), "-ac", "1", "-f", "f32le", "-"}, &raw);
    std::vector<float> samples(size_t(raw.size()) / 4);
    std::memcpy(samples.data(), raw.constData(), samples.size() * 4);
    return samples;
}

double streamValue(const QString& file, const QString& stream, const QString& entry)
{
    QByteArray out;
    run("ffprobe", {"-v", "error", "-select_streams", stream, "-show_entries", "stream=" + entry, "-of", "csv=p=0", file}, &out);
    bool ok = false;
    const double value = QString::fromUtf8(out).trimmed().split('\n').value(0).toDouble(&ok);
    return ok ? value : std::nan("");
}

int streamCount(const QString& file, const QString& type)
{
    QByteArray out;
    run("ffprobe", {"-v", "error", "-select_streams", type, "-show_entries", "stream=index", "-of", "csv=p=0", file}, &out);
    return int(QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts).size());
}

std::vector<double> toneStrengths(const std::vector<float>& samples, double frequency)
{
    std::vector<double> strengths;
    for (size_t start = 0; start + toneBlock <= samples.size(); start += toneBlock) {
        double energy = 0;
        for (size_t i = start; i < start + toneBlock; ++i)
            energy += double(samples[i]) * samples[i];
        const double power = tonePower(samples.data() + start, toneBlock, 1, frequency, 48000);
        strengths.push_back(energy > 0 ? 2 * power / (double(toneBlock) * energy) : 0);
    }
    return strengths;
}

double toneStrength(const std::vector<float>& samples, double frequency)
{
    std::vector<double> strengths = toneStrengths(samples, frequency);
    if (strengths.empty())
        return 0;
    std::nth_element(strengths.begin(), strengths.begin() + ptrdiff_t(strengths.size() / 2), strengths.end());
    return strengths[strengths.size() / 2];
}

QString describeTone(const std::vector<float>& samples, double frequency)
{
    const std::vector<double> strengths = toneStrengths(samples, frequency);
    QStringList blocks;
    for (size_t i = 0; i < strengths.size(); ++i) {
        double peak = 0;
        for (size_t j = i * toneBlock; j < (i + 1) * toneBlock; ++j)
            peak = std::max(peak, double(std::abs(samples[j])));
        blocks << QStringLiteral("%1@%2").arg(strengths[i], 0, 'f', 2).arg(peak, 0, 'f', 2);
    }
    return QStringLiteral("%1 Hz je 100 ms (Anteil@Spitze): %2").arg(frequency).arg(blocks.join(' '));
}

bool near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace vido::test
