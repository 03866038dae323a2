// Three H.264 exports of one take through the export queue beside three
// movie exports in a row from the already opened recording, in the same run,
// then how long a cancelled running job takes to end:
//   bench_export_queue <take> <work folder>
// Target (bench/export_queue.sh): queue ÷ in a row ≤ 1.05, cancel < 0.5 s.
#include "composition/MovieExport.h"
#include "export/MovieExportJobs.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <cstdio>

using namespace vido;

namespace {

double seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <class Done> void spin(Done done)
{
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "bench_export_queue <take> <work folder>\n");
        return 2;
    }
    const QString take = QString::fromUtf8(argv[1]);
    const QString folder = QString::fromUtf8(argv[2]);
    const auto prober = std::make_shared<media::FFmpegProber>();
    const EditingProject project;
    VideoExportSettings settings;
    settings.format = VideoExportSettings::Format::h264;
    const media::MediaInfo info = prober->probe(take);
    const MediaTimeRange range = MediaTimeRange::fromSeconds(0, info.duration);

    auto start = std::chrono::steady_clock::now();
    const MediaAsset asset = EditorVideo::makeSourceComposition(take, project, *prober);
    for (int i = 0; i < 3; ++i) {
        const EditorVideo::MovieExportJob job{
            {project, range, settings, folder + QStringLiteral("/direct-%1.mp4").arg(i)}, asset, std::nullopt, take,
            false, false};
        EditorVideo::exportMovie(job, [](ExportProgress) {});
    }
    const double inARow = seconds(start);

    ExportQueue queue(1, MovieExportJobs::make({}));
    const auto request = [&] {
        ExportRequest r;
        r.source = MovieExportJobs::source({}, take, project, prober);
        r.project = project;
        r.range = range;
        r.settings = settings;
        r.destination = folder + QStringLiteral("/queued.mp4");
        return r;
    };
    start = std::chrono::steady_clock::now();
    const ExportRequest shared = request();
    queue.enqueue({shared, shared, shared});
    spin([&] { return queue.activeCount() == 0; });
    const double queued = seconds(start);
    for (const ExportQueue::Entry& entry : queue.entries()) {
        if (entry.state != ExportQueue::State::completed) {
            std::fprintf(stderr, "%s\n", entry.message.toUtf8().constData());
            return 1;
        }
    }

    queue.enqueue({request()});
    spin([&] { return queue.entries().last().progress > 0.2; });
    start = std::chrono::steady_clock::now();
    queue.cancel(queue.entries().last().id);
    spin([&] { return queue.activeCount() == 0; });
    const double cancel = seconds(start);

    std::printf("%-26s %8.2f s\n", "three in a row", inARow);
    std::printf("%-26s %8.2f s  ratio %.3f (target ≤ 1.05)\n", "three through the queue", queued, queued / inARow);
    std::printf("%-26s %8.3f s  (target < 0.5)\n", "cancel of a running job", cancel);
    return 0;
}
