#include "platform/diagnostics/PendingDiagnostics.h"

#include "platform/diagnostics/FrameSymbols.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <csignal>
#include <cstring>

namespace vido::PendingDiagnostics {

namespace {

QJsonObject diagnostic(const QByteArray& text, bool crash)
{
    QJsonObject entry;
    FrameSymbols::RawStack stack;
    QStringList writtenFrames; // files of older builds carry named frames
    enum class Section { header, maps, frames } section = Section::header;
    for (const QByteArray& line : text.split('\n')) {
        if (line == "maps" || line == "frames") {
            section = line == "maps" ? Section::maps : Section::frames;
            continue;
        }
        if (section == Section::maps) {
            stack.maps.append(line);
            continue;
        }
        if (section == Section::frames) {
            bool address = false;
            const quintptr frame = line.startsWith("0x") ? line.mid(2).toULongLong(&address, 16) : 0;
            if (address)
                stack.frames.append(frame);
            else if (!line.isEmpty())
                writtenFrames.append(QString::fromLocal8Bit(line));
            continue;
        }
        const qsizetype space = line.indexOf(' ');
        const QByteArray key = space < 0 ? line : line.left(space);
        const QByteArray value = space < 0 ? QByteArray() : line.mid(space + 1);
        if (key == "version" || key == "buildId")
            entry.insert(QString::fromLatin1(key), QString::fromUtf8(value));
        if (key == "buildId")
            stack.buildId = value;
        else if (key == "executable")
            stack.executable = QFile::decodeName(value);
        else if (key == "signal" && crash) {
            const int signal = value.toInt();
            entry.insert(QStringLiteral("signal"), signal);
            if (const char* abbreviation = sigabbrev_np(signal))
                entry.insert(QStringLiteral("signalName"), QStringLiteral("SIG") + QString::fromLatin1(abbreviation));
        } else if (key == "hangMilliseconds" && !crash)
            entry.insert(QStringLiteral("hangDuration"), value.toLongLong() / 1000.0);
    }
    const QStringList frames = writtenFrames + FrameSymbols::describe(stack);
    entry.insert(QStringLiteral("frames"), QJsonArray::fromStringList(frames));
    return entry;
}

} // namespace

QList<QByteArray> take(const QString& folder)
{
    QList<QByteArray> payloads;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral("*.crash"), QStringLiteral("*.hang")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        const bool read = file.open(QIODevice::ReadOnly);
        const QByteArray text = read ? file.readAll() : QByteArray();
        file.close();
        QFile::remove(file.fileName());
        if (!read || text.isEmpty())
            continue;
        const bool crash = name.endsWith(QLatin1String(".crash"));
        QJsonObject payload;
        payload.insert(crash ? QStringLiteral("crashDiagnostics") : QStringLiteral("hangDiagnostics"),
                       QJsonArray{diagnostic(text, crash)});
        payloads.append(QJsonDocument(payload).toJson(QJsonDocument::Compact));
    }
    return payloads;
}

} // namespace vido::PendingDiagnostics
