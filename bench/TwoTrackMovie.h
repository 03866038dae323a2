#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

// ffmpeg's merged output, or nothing when it failed.
inline std::optional<QString> runFfmpeg(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-hide_banner", "-nostats", "-y"} + arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAll());
}

// A movie with a tiny picture and two 48 kHz stereo AAC tracks (pink noise,
// a 220 Hz tone) in a temporary folder, as the audio benchmarks read it; its
// length in minutes is the command's first argument, one hour unless given.
struct TwoTrackMovie {
    int minutes;
    double seconds;
    QTemporaryDir dir;
    QString path;

    TwoTrackMovie(int argc, char** argv)
        : minutes(argc > 1 ? std::max(1, std::atoi(argv[1])) : 60)
        , seconds(minutes * 60.0)
        , path(dir.filePath(QStringLiteral("hour.mp4")))
    {
    }

    // False, with a note, when ffmpeg could not make it.
    bool write() const
    {
        const QString d = QString::number(seconds);
        const bool made = runFfmpeg({"-loglevel", "error", "-f", "lavfi", "-i", "color=black:s=64x36:r=1:d=" + d, "-f", "lavfi",
                                     "-i", "anoisesrc=c=pink:r=48000:a=0.1:d=" + d, "-f", "lavfi", "-i",
                                     "sine=f=220:r=48000:d=" + d, "-map", "0", "-map", "1", "-map", "2", "-ac", "2", "-c:v",
                                     "libx264", "-c:a", "aac", "-b:a", "128k", path})
                              .has_value();
        if (!made)
            std::fprintf(stderr, "ffmpeg could not make the movie\n");
        return made;
    }
};
