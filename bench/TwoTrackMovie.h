#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A movie of `seconds` with a tiny picture and two 48 kHz stereo AAC tracks
// (pink noise, a 220 Hz tone), as the audio benchmarks read it.
inline bool writeTwoTrackMovie(const QString& movie, double seconds)
{
    const QString d = QString::number(seconds);
    QProcess process;
    process.start(QStringLiteral("ffmpeg"),
                  {"-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                   "color=black:s=64x36:r=1:d=" + d, "-f", "lavfi", "-i", "anoisesrc=c=pink:r=48000:a=0.1:d=" + d, "-f",
                   "lavfi", "-i", "sine=f=220:r=48000:d=" + d, "-map", "0", "-map", "1", "-map", "2", "-ac", "2", "-c:v",
                   "libx264", "-c:a", "aac", "-b:a", "128k", movie});
    return process.waitForFinished(-1) && process.exitCode() == 0;
}
