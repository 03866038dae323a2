// Person mattes a second from a 1280 × 720 camera picture to a compressed
// raster, at both model sizes, on one and two threads, beside the bare
// network run of the same size measured in the same run. Given a screen and
// a camera movie (bench/camera_matte.sh: 60 s, 720p30), also the matte cache
// of the camera made from nothing (target ≤ 0.5× the camera's length) and
// again from the live masks a take records (target ≤ 1.5× ffmpeg decoding
// the camera to nothing, in the same run).
//   bench_camera_matte [<screen movie> <camera movie> <seconds>]
#include "BestOf.h"
#include "camera/matte/CameraMaskEncoder.h"
#include "camera/matte/CameraMaskRequestKey.h"
#include "camera/matte/CameraMaskStore.h"
#include "camera/matte/CapturedSegment.h"
#include "camera/matte/StoredCameraMaskCache.h"
#include "composition/Composition.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <opencv2/core.hpp>
#include <opencv2/dnn.hpp>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

using namespace vido;

namespace {

constexpr int frames = 40;

Image cameraPicture()
{
    Image image(1280, 720);
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x)
            image.pixel(x, y) = {uint8_t(x / 5), uint8_t(y / 3), uint8_t((x + y) / 8), 255};
    return image;
}

// Mattes a second with `threads` encoders, each on its own thread.
double mattesPerSecond(CameraMatte::Quality quality, int threads, const Image& picture)
{
    std::vector<std::unique_ptr<CameraMaskEncoder>> encoders;
    for (int i = 0; i < threads; ++i) {
        encoders.push_back(std::make_unique<CameraMaskEncoder>(quality, openPersonSegmenter));
        encoders.back()->encode(picture, 0); // the first run loads the kernels
    }
    const double seconds = bestOf(3, [&] {
        std::vector<std::thread> running;
        for (int i = 0; i < threads; ++i)
            running.emplace_back([&, i] {
                for (int f = 0; f < frames; ++f)
                    encoders[size_t(i)]->encode(picture, f / 30.0);
            });
        for (std::thread& thread : running)
            thread.join();
    });
    return threads * frames / seconds;
}

double bareForwardsPerSecond(const char* resource, int width, int height)
{
    QFile file(QString::fromLatin1(resource));
    file.open(QIODevice::ReadOnly);
    const QByteArray model = file.readAll();
    cv::dnn::Net net = cv::dnn::readNetFromONNX(model.constData(), size_t(model.size()));
    cv::Mat input(std::vector<int>{1, 3, height, width}, CV_32F, cv::Scalar(0.5));
    net.setInput(input);
    net.forward();
    const double seconds = bestOf(3, [&] {
        for (int f = 0; f < frames; ++f) {
            net.setInput(input);
            net.forward();
        }
    });
    return frames / seconds;
}

struct CacheFigures {
    double fromNothing = 0; // seconds, best of two
    double fromLive = 0;    // the same camera's cache once its live masks are there
    double decode = 0;      // ffmpeg decoding the camera to nothing
};

// The live masks a take would have recorded: the masks of `cache`, in the
// folder the take keeps them in beside `camera`.
void writeLiveMasks(const StoredCameraMaskCache& cache, const QString& camera)
{
    const QString folder = liveMaskFolder(camera);
    QDir().mkpath(folder);
    QFile rasters(folder + u'/' + QLatin1String(cameraMaskRastersName));
    rasters.open(QIODevice::WriteOnly);
    rasters.write(cache.bytes().toByteArray());
    QFile index(folder + u'/' + QLatin1String(cameraMaskLiveIndexName));
    index.open(QIODevice::WriteOnly);
    index.write(encodeMaskIndex(LiveMaskIndex{cameraMaskSchema, 1280, 720, cache.index().entries}));
}

// The matte cache of the camera of a take made of `screen` and `camera`,
// from nothing and again with live masks, beside `ffmpeg -i camera -f null -`.
CacheFigures cacheBesideDecode(const QString& screen, const QString& camera, double seconds)
{
    QTemporaryDir take;
    const QString linked = take.filePath(QStringLiteral("camera-bench.mov"));
    QFile::link(camera, linked);
    auto composition = std::make_shared<Composition>();
    const MediaTime length = MediaTime::fromSeconds(seconds);
    for (const QString& movie : {screen, linked})
        composition->insert(composition->addTrack(media::TrackKind::video),
                            {movie, 0, {MediaTime::zero(), length}, MediaTime::zero(), length});
    MediaAsset asset;
    asset.composition = composition;
    asset.movie.path = screen;
    const QString directory = take.filePath(QLatin1String(cameraMatteFolderName));
    QDir().mkpath(directory);
    int run = 0;
    std::shared_ptr<const CameraMaskCache> made;
    const auto cache = [&] {
        CameraMaskStore store; // a new key each run: nothing is found on disk
        made = store.cache(asset, {QStringLiteral("%1").arg(++run, 64, 10, QLatin1Char('0')), directory, CameraMatte()});
    };
    CacheFigures figures;
    figures.fromNothing = bestOf(2, cache);
    // A made cache replaces the live masks: they are laid out again for each run.
    const auto kept = std::dynamic_pointer_cast<const StoredCameraMaskCache>(made);
    figures.fromLive = 1e300;
    for (int i = 0; i < 2; ++i) {
        writeLiveMasks(*kept, linked);
        figures.fromLive = std::min(figures.fromLive, bestOf(1, cache));
    }
    figures.decode = bestOf(2, [&] {
        QProcess::execute(QStringLiteral("ffmpeg"), {"-nostdin", "-loglevel", "error", "-i", camera, "-f", "null", "-"});
    });
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!personSegmentationAvailable()) {
        std::printf("no person models in this build (scripts/fetch-models)\n");
        return 1;
    }
    const Image picture = cameraPicture();
    const struct {
        const char* name;
        CameraMatte::Quality quality;
        const char* resource;
        int width;
        int height;
    } levels[] = {
        {"144x256 balanced", CameraMatte::Quality::balanced, ":/Segmentation/landscape.onnx", 256, 144},
        {"256x256 detailed", CameraMatte::Quality::detailed, ":/Segmentation/general.onnx", 256, 256},
    };
    for (const auto& level : levels) {
        const double bare = bareForwardsPerSecond(level.resource, level.width, level.height);
        const double one = mattesPerSecond(level.quality, 1, picture);
        const double two = mattesPerSecond(level.quality, 2, picture);
        std::printf("%s: bare forward %.1f/s, mattes %.1f/s on 1 thread (%.2fx the bare time), %.1f/s on 2 threads "
                    "(target >= 60/s, <= 1.25x)\n",
                    level.name, bare, one, bare / one, two);
    }
    if (argc == 4) {
        const double seconds = std::atof(argv[3]);
        const CacheFigures figures =
            cacheBesideDecode(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), seconds);
        std::printf("matte cache of %.0f s of camera: %.1f s (%.2fx real time, target <= 0.5x), ffmpeg decode %.1f s "
                    "(%.2fx it)\n",
                    seconds, figures.fromNothing, figures.fromNothing / seconds, figures.decode,
                    figures.fromNothing / figures.decode);
        std::printf("with the take's live masks: %.1f s (%.2fx the decode, target <= 1.5x)\n", figures.fromLive,
                    figures.fromLive / figures.decode);
    }
    return 0;
}
