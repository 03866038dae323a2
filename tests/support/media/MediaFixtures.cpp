#include "support/media/MediaFixtures.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <mutex>

namespace vido::test {

QString scratchFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

QString freshScratchFolder(const QString& name)
{
    const QString folder = scratchFolder() + "/" + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray fileDigest(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

bool runFfmpeg(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-hide_banner", "-loglevel", "error", "-y"} + arguments);
    const bool ok = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit
                 && process.exitCode() == 0;
    EXPECT_TRUE(ok) << process.readAllStandardError().toStdString();
    return ok;
}

QString joinedTonePieces(const QString& path, const QList<TonePiece>& pieces)
{
    QByteArray joined;
    const QString piecePath = path + QStringLiteral(".piece.mp3");
    for (const TonePiece& piece : pieces) {
        // The source's tone is at 1/8; a mono one plays so on both sides.
        if (!runFfmpeg({"-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=1:sample_rate=%1").arg(piece.rate),
                        "-af", piece.channels == 2 ? "volume=4,pan=stereo|c0=c0|c1=c0" : "volume=4", "-c:a",
                        "libmp3lame", "-write_xing", "0", "-id3v2_version", "0", piecePath}))
            return {};
        QFile file(piecePath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        joined += file.readAll();
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(joined) != joined.size())
        return {};
    return path;
}

double integratedLoudness(const QStringList& input)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start("ffmpeg", QStringList{"-nostats", "-hide_banner"} + input
                                + QStringList{"-filter_complex", "ebur128", "-f", "null", "-"});
    process.waitForFinished(60000);
    const QString text = QString::fromUtf8(process.readAll());
    // The last summary: ffmpeg prints one more when it sets up the filter again.
    QString last;
    auto matches = QRegularExpression(R"(Integrated loudness:\s+I:\s+(-?[0-9.]+) LUFS)").globalMatch(text);
    while (matches.hasNext())
        last = matches.next().captured(1);
    EXPECT_FALSE(last.isEmpty()) << text.toStdString();
    return last.toDouble();
}

QJsonObject probeJson(const QString& path, const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("ffprobe"), QStringList{"-v", "error", "-of", "json"} + arguments + QStringList{path});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

QString barcodeFilter()
{
    return QStringLiteral("geq=lum='255*mod(floor(N/pow(2\\,15-floor(X*16/W)))\\,2)':cb=128:cr=128");
}

int barcodeOf(ConstImageView image)
{
    if (image.width < 16 || image.height < 1)
        return -1;
    int code = 0;
    const int y = image.height / 2;
    for (int bar = 0; bar < 16; ++bar) {
        const int x = int((bar + 0.5) * image.width / 16);
        const Rgba8 p = image.pixel(x, y);
        const int level = (p.r + p.g + p.b) / 3;
        if (level > 40 && level < 215)
            return -1; // not a clean bar
        code = code * 2 + (level >= 128 ? 1 : 0);
    }
    return code;
}

QList<double> gappedMarkers(int track)
{
    if (track == 1)
        return {1.25, 2.25, 3.25, 4.25, 5.25};
    return {0.25, 1.25, 2.25, 3.24, 4.24, 5.24};
}

namespace {

QString make(Fixture fixture, const QString& path)
{
    const QString bars = QStringLiteral("color=black:s=320x180:r=%1:d=%2,format=yuv420p,") + barcodeFilter();
    const QStringList h264{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"};
    switch (fixture) {
    case Fixture::barcode60:
        runFfmpeg(QStringList{"-f", "lavfi", "-i", bars.arg(60).arg(5), "-f", "lavfi", "-i",
                              "sine=frequency=1000:sample_rate=48000:duration=5,pan=stereo|c0=c0|c1=c0"}
                  + QStringList{"-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-g", "120", "-x264-params", "scenecut=0", "-bf",
                                "3", "-c:a", "aac", "-shortest", path});
        break;
    case Fixture::variableRate:
        runFfmpeg(QStringList{"-f", "lavfi", "-i", bars.arg(30).arg(3) + ",select='not(eq(mod(n\\,3)\\,2))'",
                              "-vsync", "vfr"}
                  + h264 + QStringList{path});
        break;
    case Fixture::rotated: {
        // The rotation tag only reaches the display matrix on a stream copy.
        const QString plain = path + ".plain.mp4";
        runFfmpeg(QStringList{"-f", "lavfi", "-i",
                              "color=black:s=320x180:r=30:d=1,format=yuv420p,"
                              "drawbox=x=0:y=0:w=160:h=90:color=white:t=fill"}
                  + h264 + QStringList{plain});
        runFfmpeg({"-i", plain, "-c", "copy", "-metadata:s:v:0", "rotate=90", path});
        QFile::remove(plain);
        break;
    }
    case Fixture::cutFragmented: {
        const QString whole = path + ".whole.mp4";
        runFfmpeg(QStringList{"-f", "lavfi", "-i", bars.arg(30).arg(4), "-g", "15", "-movflags",
                              "frag_keyframe+empty_moov+default_base_moof"}
                  + h264 + QStringList{whole});
        QFile in(whole);
        if (in.open(QIODevice::ReadOnly)) {
            const QByteArray all = in.readAll();
            QFile out(path);
            if (out.open(QIODevice::WriteOnly))
                out.write(all.left(all.size() * 7 / 10));
        }
        QFile::remove(whole);
        break;
    }
    case Fixture::twoAudioTracks:
        runFfmpeg(QStringList{"-f", "lavfi", "-i", bars.arg(30).arg(2), "-f", "lavfi", "-i",
                              "sine=frequency=440:sample_rate=44100:duration=2,volume=4", "-f", "lavfi", "-i",
                              "sine=frequency=1000:sample_rate=48000:duration=2,volume=2,pan=stereo|c0=c0|c1=c0", "-map",
                              "0", "-map", "1", "-map", "2", "-c:a", "aac", "-b:a", "192k"}
                  + h264 + QStringList{path});
        break;
    case Fixture::gappedAudio: {
        const QString beeps("aevalsrc='0.5*sin(2*PI*1000*t)*between(mod(t,1),0.25,0.27)':s=48000:d=%1");
        runFfmpeg(QStringList{"-f", "lavfi", "-i", bars.arg(30).arg(6), "-f", "lavfi", "-i", beeps.arg(6), "-f", "lavfi", "-i",
                              beeps.arg(5), "-filter_complex",
                              // Dropping whole frames leaves gaps in the time stamps; moving later
                              // frames back makes them overlap.
                              "[1:a]aselect='not(eq(mod(n,47),46))',asetpts='PTS-if(gte(T,3.2),480,0)'[gapped];"
                              "[2:a]asetpts='PTS+48000'[late]",
                              "-map", "0:v", "-map", "[gapped]", "-map", "[late]", "-c:a", "aac", "-b:a", "128k"}
                  + h264 + QStringList{path});
        break;
    }
    case Fixture::camera:
        runFfmpeg(QStringList{"-f", "lavfi", "-i", "color=gray:s=320x180:r=30:d=5"} + h264 + QStringList{path});
        break;
    case Fixture::notAMovie: {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray("Dies ist kein Film, nur ein wenig Text.\n").repeated(64));
        break;
    }
    }
    return path;
}

const char* nameOf(Fixture fixture)
{
    switch (fixture) {
    case Fixture::barcode60: return "barcode60.mp4";
    case Fixture::variableRate: return "variable.mp4";
    case Fixture::rotated: return "rotated.mp4";
    case Fixture::cutFragmented: return "cut.mp4";
    case Fixture::twoAudioTracks: return "two-audio.mp4";
    case Fixture::gappedAudio: return "gapped-audio.mp4";
    case Fixture::camera: return "camera.mov";
    case Fixture::notAMovie: return "garbage.mp4";
    }
    return "unknown";
}

} // namespace

QString fixturePath(Fixture fixture)
{
    static std::mutex mutex;
    static QHash<int, QString> made;
    const std::lock_guard lock(mutex);
    auto found = made.find(int(fixture));
    if (found != made.end())
        return *found;
    // Shared by every test process of the build: made once under a name of
    // this process, then renamed into place.
    const QString folder = QStringLiteral(VIDO_TEST_MEDIA_DIR);
    QDir().mkpath(folder);
    const QString path = folder + "/" + nameOf(fixture);
    if (!QFileInfo::exists(path)) {
        const QString part = folder + QStringLiteral("/.%1-").arg(QCoreApplication::applicationPid()) + nameOf(fixture);
        make(fixture, part);
        if (!QFile::rename(part, path))
            QFile::remove(part);
    }
    made.insert(int(fixture), path);
    return path;
}

} // namespace vido::test
