#include "support/speech/SpokenAudio.h"

#include "support/media/MediaFixtures.h"

#include <QFile>
#include <QList>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QUuid>
#include <cstring>
#include <gtest/gtest.h>

namespace vido::test {

Spoken speak(const QString& text)
{
    Spoken spoken;
    spoken.wav = scratchFolder() + QStringLiteral("/speech-") + QUuid::createUuid().toString(QUuid::WithoutBraces)
               + QStringLiteral(".wav");
    QProcess process;
    process.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-w"),
                                                spoken.wav, text});
    const bool ok = process.waitForFinished(60000) && process.exitCode() == 0;
    EXPECT_TRUE(ok) << process.readAllStandardError().toStdString();
    const QJsonObject format = probeJson(spoken.wav, {QStringLiteral("-show_format")});
    spoken.length = format[QStringLiteral("format")][QStringLiteral("duration")].toString().toDouble();
    spoken.words = int(text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size());
    return spoken;
}

QList<Spoken> spokenMovie(const QString& path, const QList<Line>& lines, double length)
{
    QList<Spoken> spoken;
    QStringList arguments{"-f", "lavfi", "-i", QStringLiteral("testsrc=s=320x180:r=15:d=%1").arg(length), "-f", "lavfi",
                          "-i", QStringLiteral("anullsrc=r=48000:cl=mono:d=%1").arg(length)};
    QString mix;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        spoken.append(speak(lines[i].text));
        arguments << "-i" << spoken.last().wav;
        mix += QStringLiteral("[%1]adelay=%2:all=1[l%1];").arg(i + 2).arg(qRound(lines[i].at * 1000));
    }
    for (qsizetype i = 0; i < lines.size(); ++i)
        mix += QStringLiteral("[l%1]").arg(i + 2);
    mix += QStringLiteral("amix=inputs=%1:normalize=0,apad,atrim=0:%2,aresample=48000[speech]").arg(lines.size()).arg(length);
    if (!QFile::exists(path))
        runFfmpeg(arguments + QStringList{"-filter_complex", mix, "-map", "0:v", "-map", "1:a", "-map", "[speech]",
                                          "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-c:a",
                                          "aac", "-t", QString::number(length), path});
    return spoken;
}

std::vector<int16_t> samples16k(const QString& path)
{
    const QString raw = path + QStringLiteral(".16k.raw");
    if (!runFfmpeg({QStringLiteral("-i"), path, QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-ar"),
                    QStringLiteral("16000"), QStringLiteral("-f"), QStringLiteral("s16le"), raw}))
        return {};
    QFile file(raw);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    std::vector<int16_t> samples(size_t(bytes.size()) / 2);
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    return samples;
}

} // namespace vido::test
