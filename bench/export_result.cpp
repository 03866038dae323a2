// A finished one-hour result shown in the export finished sheet until its
// poster and facts are there, beside the ffmpeg tools' own answer to the same
// questions (ffprobe -show_streams, then one frame scaled into 900 × 450),
// in the same run; and the time to the sheet's first paint:
//   bench_export_result <movie>
// Target (bench/export_result.sh): sheet ÷ tools ≤ 1.2, first paint < 100 ms.
#include "editor/session/EditorSession.h"
#include "export/ui/ExportFinishedView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>

using namespace vido;

namespace {

// Notes the first paint of the watched widget.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const QElapsedTimer& clock)
        : clock_(clock)
    {
    }
    qint64 at = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && at < 0)
            at = clock_.elapsed();
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& clock_;
};

double toolsSeconds(const QString& movie, const QString& still)
{
    QElapsedTimer clock;
    clock.start();
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_streams", movie});
    probe.waitForFinished(-1);
    QProcess frame;
    frame.start(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-nostdin", "-i", movie, "-frames:v", "1", "-vf",
                                           "scale=900:450:force_original_aspect_ratio=decrease", still});
    frame.waitForFinished(-1);
    return clock.nsecsElapsed() / 1e9;
}

struct Shown {
    double seconds = 0;
    qint64 firstPaint = -1;
};

Shown sheetSeconds(const QString& movie, EditorSession& session, const ExportFinishedServices& services)
{
    ExportResult result;
    result.id = Uuid::create();
    result.file = movie;
    QElapsedTimer clock;
    clock.start();
    FirstPaint paint(clock);
    auto* sheet = new ExportFinishedView(result, session, services);
    sheet->installEventFilter(&paint);
    sheet->show();
    auto* poster = sheet->findChild<QLabel*>(QStringLiteral("poster"));
    while (sheet->details().isEmpty() || !poster || poster->pixmap().isNull()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        QThread::usleep(200);
    }
    const Shown shown{clock.nsecsElapsed() / 1e9, paint.at};
    delete sheet;
    return shown;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "bench_export_result <movie>\n");
        return 2;
    }
    const QString movie = QString::fromUtf8(argv[1]);
    QTemporaryDir dir;
    const media::FFmpegProber prober;
    const media::FFmpegFrameGrabber grabber;
    ExportFinishedServices services = ExportFinishedServices::installed(prober, grabber);
    // The loudness of an hour is its own work, not what this measures.
    services.measureLoudness = {};
    services.sound = false;
    EditorSession session;

    double tools = 1e9;
    double sheet = 1e9;
    qint64 paint = 1 << 30;
    for (int round = 0; round < 3; ++round) {
        tools = std::min(tools, toolsSeconds(movie, dir.filePath(QStringLiteral("still.png"))));
        const Shown shown = sheetSeconds(movie, session, services);
        sheet = std::min(sheet, shown.seconds);
        paint = std::min(paint, shown.firstPaint);
    }
    const double ratio = sheet / tools;
    std::printf("Fertig-Blatt bis Bild und Angaben: %.3f s\n", sheet);
    std::printf("ffprobe + ffmpeg (Referenz):       %.3f s\n", tools);
    std::printf("Verhältnis: %.2f (Ziel ≤ 1.2: %s)\n", ratio, ratio <= 1.2 ? "ja" : "nein");
    std::printf("Erstes Zeichnen: %lld ms (Ziel < 100 ms: %s)\n", static_cast<long long>(paint),
                paint >= 0 && paint < 100 ? "ja" : "nein");
    return 0;
}
