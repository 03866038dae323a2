// A music import on a long two-track take: from the panel's answer to the
// stored music bed, beside ffmpeg decoding the take's first audio track plus
// a cp of the music file in the same run, and the longest stall of the
// event loop meanwhile, beside the same loop idle for as long. Usage: bench_music_import [minutes of take, 60].
#include "editor/session/EditorSession.h"
#include "model/ProjectPackage.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

using namespace vido;

namespace {

bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool ffmpeg(const QStringList& arguments)
{
    return run(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-loglevel", "error", "-y"} + arguments);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int minutes = argc > 1 ? std::max(1, atoi(argv[1])) : 60;
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("Lang.btlive"));
    QDir().mkpath(package);
    const QString take = ProjectPackage::recordingURLInPackage(package);
    const QString song = dir.filePath(QStringLiteral("Lied.mp3"));
    const QString seconds = QString::number(minutes * 60);
    std::printf("making a %d-minute two-track take and a 5-minute MP3 …\n", minutes);
    if (!ffmpeg({"-f", "lavfi", "-i", "color=gray:s=64x36:r=1:d=" + seconds, "-f", "lavfi", "-i",
                 "aevalsrc='0.5*sin(2*PI*300*t)*lt(mod(t,4),2.5)':s=48000:d=" + seconds, "-f", "lavfi", "-i",
                 "sine=frequency=500:sample_rate=48000:duration=" + seconds, "-map", "0", "-map", "1", "-map", "2",
                 "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", "-b:a", "96k", take})
        || !ffmpeg({"-f", "lavfi", "-i", "sine=frequency=660:sample_rate=44100:duration=300", "-ac", "2", "-c:a",
                    "libmp3lame", "-b:a", "320k", song})) {
        std::printf("ffmpeg failed\n");
        return 1;
    }

    EditorSessionServices services;
    services.openAudioPanel = [song]() -> QCoro::Task<std::optional<QString>> { co_return song; };
    EditorSession session(services);
    QCoro::waitFor(session.open(package));
    if (session.audioTrackCount() != 2) {
        std::printf("the take did not open\n");
        return 1;
    }

    // The longest gap between two turns of the event loop while the import runs.
    qint64 longestStall = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, sinceTick.restart());
    });
    QElapsedTimer timer;
    timer.start();
    sinceTick.start();
    ticker.start();
    QCoro::waitFor(session.importMusic());
    const double ours = timer.nsecsElapsed() / 1e6;
    ticker.stop();
    if (!session.project().music) {
        std::printf("the import failed: %s\n", qPrintable(session.status()));
        return 1;
    }

    // The same loop idle for as long: what the machine's load alone costs.
    const qint64 importStall = longestStall;
    longestStall = 0;
    sinceTick.restart();
    ticker.start();
    QTimer::singleShot(int(ours), &app, &QCoreApplication::quit);
    app.exec();
    ticker.stop();
    const qint64 idleStall = longestStall;

    timer.restart();
    const bool decoded = run(QStringLiteral("ffmpeg"), {"-nostdin", "-loglevel", "error", "-i", take, "-map", "0:a:0",
                                                        "-f", "null", "-"});
    const bool copied = run(QStringLiteral("cp"), {song, dir.filePath(QStringLiteral("kopie.mp3"))});
    const double reference = timer.nsecsElapsed() / 1e6;
    if (!decoded || !copied) {
        std::printf("the reference failed\n");
        return 1;
    }

    const double ratio = ours / reference;
    std::printf("panel answer to stored music   %9.1f ms\n", ours);
    std::printf("ffmpeg track 0 + cp (ref.)     %9.1f ms\n", reference);
    std::printf("ratio                          %9.2f   target <= 1.2: %s\n", ratio, ratio <= 1.2 ? "yes" : "no");
    std::printf("longest event-loop stall       %9lld ms   target <= 16: %s\n", static_cast<long long>(importStall),
                importStall <= 16 ? "yes" : "no");
    std::printf("the same loop idle (ref.)      %9lld ms\n", static_cast<long long>(idleStall));
    return 0;
}
