// The library window's three costs, each beside a reference measured in the
// same run: listing a folder of 1,000 packages (against find printing the
// same files' dates), the first paint of the window with 1,000 recordings
// (offscreen), and thumbnails of 100 1080p movies on all cores (against one
// ffmpeg process per file, as many at once as there are cores).
#include "store/RecordingLibrary.h"
#include "store/RecordingThumbnail.h"
#include "store/IdleLibraryRecorder.h"
#include "store/ui/LibraryView.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <unistd.h>

using namespace vido;

namespace {

template <class F> double bestSeconds(F&& f, int runs = 5)
{
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    return process.waitForFinished(600000) && process.exitCode() == 0;
}

void verdict(const char* what, double ours, double reference, const char* target, bool met)
{
    std::printf("%-28s ours %9.2f  reference %9.2f  ratio %5.2fx  target %-22s %s\n", what, ours, reference,
                ours / reference, target, met ? "yes" : "no");
}

// 1,000 packages, each a movie (one file hard-linked) and a project file.
void makePackages(const QString& folder, const QString& movie)
{
    for (int i = 0; i < 1000; ++i) {
        const QString package = folder + QStringLiteral("/Projekt %1.btlive").arg(i, 4, 10, QLatin1Char('0'));
        QDir().mkpath(package + "/.metadata");
        ::link(QFile::encodeName(movie).constData(), QFile::encodeName(package + "/recording.mp4").constData());
        QFile project(package + "/.metadata/project.json");
        project.open(QIODevice::WriteOnly);
        project.write("{}");
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir(QDir::currentPath() + "/bench-library-XXXXXX");
    const QString folder = dir.filePath("Aufnahmen");
    QDir().mkpath(folder);
    const QString small = dir.filePath("small.mp4");
    const QString big = dir.filePath("big.mp4");
    if (!run("ffmpeg", {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc2=s=320x180:r=30:d=1",
                        "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", small})
        || !run("ffmpeg", {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc2=s=1920x1080:r=30:d=3",
                           "-c:v", "libx264", "-preset", "veryfast", "-g", "60", "-pix_fmt", "yuv420p", big})) {
        std::fprintf(stderr, "ffmpeg fehlt oder scheiterte\n");
        return 1;
    }
    makePackages(folder, small);

    // Listing, warm: both read the same inodes.
    SettingsStore settings(dir.filePath("settings.json"));
    RecordingLibrary library(settings);
    library.scan(folder);
    const double scan = bestSeconds([&] { library.scan(folder); });
    const double find = bestSeconds([&] {
        run("find", {folder, "-maxdepth", "3", "(", "-name", "recording.mp4", "-o", "-name", "project.json", ")",
                     "-printf", "%T@ %p\\n"});
    });
    std::printf("scan of %lld packages\n", qlonglong(library.recordings().size()));
    verdict("scan (ms)", scan * 1e3, find * 1e3, "<= 3x, < 50 ms", scan <= 3 * find && scan < 0.05);

    // First paint: build the window over the folder and render it once.
    IdleLibraryRecorder recorder(settings);
    double firstPaint = 1e300;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        LibraryView view({.recorder = recorder, .settings = settings, .openWindow = [](WindowId) {},
                          .underTestHarness = true},
                         folder);
        view.resize(1050, 690);
        view.show();
        view.sync();
        (void)view.grab();
        firstPaint =
            std::min(firstPaint, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("first paint with 1000 recordings: %.1f ms (target < 100 ms: %s)\n", firstPaint * 1e3,
                firstPaint < 0.1 ? "yes" : "no");

    // Thumbnails of 100 1080p movies, all at once on the thread pool.
    QStringList movies;
    for (int i = 0; i < 100; ++i) {
        movies.append(dir.filePath(QStringLiteral("big-%1.mp4").arg(i)));
        ::link(QFile::encodeName(big).constData(), QFile::encodeName(movies.last()).constData());
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<RecordingThumbnail>> thumbnails;
    for (const QString& movie : movies) {
        thumbnails.push_back(std::make_unique<RecordingThumbnail>());
        thumbnails.back()->load(movie);
    }
    const auto done = [&] {
        for (const auto& thumbnail : thumbnails)
            if (!thumbnail->image())
                return false;
        return true;
    };
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const int cores = QThread::idealThreadCount();
    const auto referenceStart = std::chrono::steady_clock::now();
    QList<QProcess*> running;
    int next = 0;
    while (next < movies.size() || !running.isEmpty()) {
        while (next < movies.size() && running.size() < cores) {
            auto* process = new QProcess;
            process->start("ffmpeg", {"-nostdin", "-loglevel", "error", "-y", "-ss", "0.75", "-i", movies[next],
                                      "-frames:v", "1", "-vf", "scale=600:338:force_original_aspect_ratio=decrease",
                                      dir.filePath(QStringLiteral("ref-%1.png").arg(next))});
            running.append(process);
            ++next;
        }
        running.first()->waitForFinished(60000);
        delete running.takeFirst();
    }
    const double reference = std::chrono::duration<double>(std::chrono::steady_clock::now() - referenceStart).count();
    std::printf("thumbnails of 100 1080p movies on %d cores\n", cores);
    verdict("thumbnails per second", 100 / ours, 100 / reference, ">= 2x", ours * 2 <= reference);
    return 0;
}
