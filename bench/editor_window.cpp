// Opens a one-hour package (the one-hour project beside a one-hour 720p
// movie) through the editor session with the editor window on screen, until
// the window's first paint after the opening has reached the X server;
// beside loading the same package's project alone, in the same run, best of
// three each. Target: ≤ 1.2× the load. With the preview player, until the
// first frame is on the stage: target ≤ 1.5× the load.
//   bench_editor_window <one-hour movie>   (on an X display)
#include "BestOf.h"
#include "HourLongProject.h"
#include "composition/playback/EditorPlayback.h"
#include "editor/session/EditorSession.h"
#include "editor/window/EditorPreviewSettings.h"
#include "editor/window/EditorView.h"
#include "platform/settings/SettingsStore.h"
#include "store/ProjectLoad.h"
#include "store/ProjectSave.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cstdio>
#include <optional>

using namespace vido;

namespace {

// The server's copy of the screen at `point`: the grab is a round trip
// after everything sent before it.
QColor serverPixel(const QPoint& point)
{
    const QImage pixel = QGuiApplication::primaryScreen()->grabWindow(0, point.x(), point.y(), 1, 1).toImage();
    return pixel.isNull() ? QColor() : pixel.pixelColor(0, 0);
}

// The middle of the view's child called `name` on the screen, once it shows.
std::optional<QPoint> middleOf(const QWidget& view, const char* name)
{
    const auto* child = view.findChild<QWidget*>(QString::fromLatin1(name));
    if (!child || !child->isVisible())
        return std::nullopt;
    return child->mapToGlobal(child->rect().center());
}

// The movie's grey, give or take its encoding.
bool grey(const QColor& color)
{
    return color.red() > 90 && color.red() < 170 && std::abs(color.red() - color.green()) < 8
        && std::abs(color.red() - color.blue()) < 8;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_editor_window <movie>\n");
        return 2;
    }
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("Stunde.btlive"));
    QDir().mkpath(package);
    const QString movie = package + QStringLiteral("/recording.mp4");
    if (!QFile::link(QString::fromLocal8Bit(argv[1]), movie))
        return 1;
    (void)ProjectMetadata::writePackage(bench::hourLongProject(), package, std::nullopt);

    std::optional<SaveBaseline> baseline;
    const double load = bestOf(3, [&] { (void)ProjectMetadata::loadPackage(package, baseline); });

    SettingsStore settings(dir.filePath(QStringLiteral("settings.json")));
    // The empty state's middle changes colour once the opened project is
    // painted over it; the stage canvas's middle turns the movie's grey when
    // its first frame is.
    const auto run = [&](bool withPlayer) {
        double best = 1e300;
        for (int attempt = 0; attempt < 3; ++attempt) {
            EditorSessionServices services;
            services.settings = &settings;
            if (withPlayer)
                services.player = [](PlaybackHost& host) -> std::unique_ptr<SessionPlayback> {
                    return std::make_unique<EditorPlayback>(host);
                };
            EditorSession session(std::move(services));
            EditorPreviewSettings preview(settings, session);
            QWidget window;
            auto* layout = new QVBoxLayout(&window);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* view = new EditorView(session, preview, {});
            layout->addWidget(view);
            window.resize(1360, 850);
            window.move(0, 0);
            window.show();
            std::optional<QPoint> empty;
            QColor before;
            while (!(empty = middleOf(*view, "emptyState")) || !(before = serverPixel(*empty)).isValid())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            // A few more turns so the empty state's paint has settled on the server.
            for (int turn = 0; turn < 20; ++turn)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            before = serverPixel(*empty);
            const auto painted = [&] {
                if (serverPixel(*empty).rgb() == before.rgb())
                    return false;
                if (!withPlayer)
                    return true;
                const std::optional<QPoint> video = middleOf(*view, "stageCanvas");
                return video && grey(serverPixel(*video));
            };

            bool opened = false;
            const auto opening = [&]() -> QCoro::Task<> {
                co_await session.open(package);
                opened = true;
            };
            const auto start = std::chrono::steady_clock::now();
            opening();
            while (!opened || !painted())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        return best;
    };
    const double open = run(false);
    const double firstFrame = run(true);
    std::printf("project load alone       %8.1f ms\n", load * 1e3);
    std::printf("open with editor window  %8.1f ms\n", open * 1e3);
    std::printf("ratio                    %8.2f   target <= 1.2: %s\n", open / load, open / load <= 1.2 ? "yes" : "no");
    std::printf("until the first preview frame is painted %8.1f ms\n", firstFrame * 1e3);
    std::printf("ratio                    %8.2f   target <= 1.5: %s\n", firstFrame / load,
                firstFrame / load <= 1.5 ? "yes" : "no");
    return 0;
}
