#pragma once

#include "audio/engine/dsp/AudioFile.h"
#include "support/media/MediaFixtures.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <vector>

namespace vido::test {

// Runs a program to its end and hands back its standard output.
inline QByteArray output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(120000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

// Interleaved float samples of audio track `track` as ffmpeg decodes them.
inline std::vector<float> ffmpegSamples(const QString& file, int track)
{
    const QByteArray raw = output(QStringLiteral("ffmpeg"), {"-v", "error", "-i", file, "-map", QStringLiteral("0:a:%1").arg(track),
                                                             "-f", "f32le", "-"});
    std::vector<float> samples(size_t(raw.size()) / 4);
    std::memcpy(samples.data(), raw.constData(), samples.size() * 4);
    return samples;
}

// A whole audio file as planar channels.
inline std::vector<std::vector<float>> readPlanar(const QString& path, int* channels = nullptr, double* rate = nullptr)
{
    auto reader = AudioFile::open(path);
    std::vector<std::vector<float>> planar(size_t(reader->channels()), std::vector<float>(size_t(reader->length())));
    std::vector<float*> pointers;
    for (auto& c : planar)
        pointers.push_back(c.data());
    int done = 0;
    while (done < reader->length()) {
        std::vector<float*> at;
        for (auto* p : pointers)
            at.push_back(p + done);
        const int n = reader->read(at.data(), int(reader->length() - done));
        if (n <= 0)
            break;
        done += n;
    }
    if (channels)
        *channels = reader->channels();
    if (rate)
        *rate = reader->sampleRate();
    return planar;
}

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace vido::test
