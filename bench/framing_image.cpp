// A large photo chosen as the framing's background through the editor
// session (the image panel answers with the file): read, scaled to the
// 3840-pixel background and stored as JPEG, best of three. Beside it the
// ffmpeg CLI's same scaling, timed by bench/framing_image.sh in the same run.
//   bench_framing_image <photo> <ffmpeg seconds>
#include "BestOf.h"
#include "QuietSession.h"
#include "camera/session/FramingFacet.h"

#include <QCoroTask>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

using namespace vido;

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "bench_framing_image <photo> <ffmpeg seconds>\n");
        return 2;
    }
    const QString photo = QString::fromLocal8Bit(argv[1]);
    const double ffmpegSeconds = std::atof(argv[2]);
    EditorSessionServices services;
    services.openImagePanel = [photo]() -> QCoro::Task<std::optional<QString>> { co_return photo; };
    bench::QuietSession quiet(services);
    EditorSession& session = *quiet.session;

    const double ours = bestOf(3, [&] { QCoro::waitFor(FramingFacet(session).chooseFramingImage(false)); });
    const std::optional<QByteArray> stored = session.project().framing.value_or(VideoFraming()).image;
    const QSize size = QImage::fromData(stored.value_or(QByteArray())).size();
    std::printf("stored background %d x %d, %.1f MB\n", size.width(), size.height(),
                stored.value_or(QByteArray()).size() / 1e6);
    std::printf("%-28s %8.3f s\n", "chooseImageFile", ours);
    std::printf("%-28s %8.3f s\n", "ffmpeg scale=3840:-2", ffmpegSeconds);
    std::printf("ratio %.2fx (target <= 1.0x)\n", ours / ffmpegSeconds);
    return size.width() == 3840 ? 0 : 1;
}
