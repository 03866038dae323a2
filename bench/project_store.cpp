// Saves and loads a one-hour project (432,000 pointer samples, 20,000 input
// events, 200 cursor images, 20,000 transcript words) in a package on the
// disk of the current folder: the first save, a save after one edit with the
// baseline (unchanged files cloned) and a load; then loads of 10 and 180
// minutes beside it. Against the same bytes
// written with one plain atomic write. Prints times, fsync counts and ratios,
// and the raw parse of "input.json" by the readers that were candidates.
#include "HourLongProject.h"
#include "base/JsonReader.h"
#include "base/JsonWriter.h"
#include "base/ParallelRows.h"
#include "model/ProjectFile.h"
#include "platform/fs/FileWriting.h"
#include "store/ProjectLoad.h"
#include "store/ProjectSave.h"
#include "support/fs/FaultyFileSystem.h"

#include <QBuffer>
#include <QDir>
#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <rapidjson/document.h>
#include <rapidjson/reader.h>
#include <simdjson.h>

using namespace vido;
using vido::bench::hourLongProject;

namespace {

template <class F> double bestSeconds(F&& f, int runs = 3)
{
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        f(run);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

qsizetype fsyncs(const test::FaultyFileSystem& fs) { return fs.log().filter(QRegularExpression("^fsync ")).size(); }

qint64 folderBytes(const QString& folder)
{
    qint64 total = 0;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        total += info.isDir() ? folderBytes(info.filePath()) : info.size();
    return total;
}

// Counts what a SAX reading sees, so the reading cannot be left out.
struct CountingHandler : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, CountingHandler> {
    size_t values = 0;
    bool Default() { return ++values != 0; }
};

// Every value of the document visited once by the On-Demand reader.
size_t visitOnDemand(simdjson::ondemand::value value)
{
    size_t count = 1;
    switch (value.type()) {
    case simdjson::ondemand::json_type::array:
        for (auto element : value.get_array())
            count += visitOnDemand(element.value());
        break;
    case simdjson::ondemand::json_type::object:
        for (auto field : value.get_object())
            count += visitOnDemand(field.value());
        break;
    case simdjson::ondemand::json_type::number: (void)value.get_double(); break;
    case simdjson::ondemand::json_type::string: (void)value.get_string(); break;
    default: break;
    }
    return count;
}

// Raw parses of one "input.json" by each candidate reader, then the full
// reading into the records by the codec and by the fast path.
void compareReaders(const QByteArray& json)
{
    const auto print = [](const char* what, double seconds, double reference) {
        std::printf("  %-40s %8.1f ms  %5.2fx\n", what, seconds * 1e3, seconds / reference);
    };
    std::printf("input.json, %.1f MB (ratios against the RapidJSON DOM):\n", json.size() / 1e6);
    const double dom = bestSeconds([&](int) {
        rapidjson::Document document;
        document.Parse<rapidjson::kParseFullPrecisionFlag | rapidjson::kParseIterativeFlag>(json.constData(),
                                                                                              json.size());
    });
    print("RapidJSON DOM parse", dom, dom);
    print("RapidJSON SAX reading", bestSeconds([&](int) {
              rapidjson::Reader reader;
              CountingHandler handler;
              rapidjson::MemoryStream stream(json.constData(), static_cast<size_t>(json.size()));
              reader.Parse<rapidjson::kParseFullPrecisionFlag | rapidjson::kParseIterativeFlag>(stream, handler);
          }), dom);
    const simdjson::padded_string padded(json.constData(), static_cast<size_t>(json.size()));
    simdjson::ondemand::parser onDemand;
    print("simdjson On-Demand reading, one parser kept", bestSeconds([&](int) {
              auto document = onDemand.iterate(padded);
              simdjson::ondemand::value root;
              if (!document.get_value().get(root))
                  (void)visitOnDemand(root);
          }), dom);
    print("simdjson DOM parse, new parser", bestSeconds([&](int) {
              simdjson::dom::parser parser;
              (void)parser.parse(padded);
          }), dom);
    print("codec: DOM into the records", bestSeconds([&](int) {
              (void)json::Document::parse(json).root().as<InputRecording>();
          }), dom);
    print("fast reading into the records (chosen)", bestSeconds([&](int) {
              if (!InputRecording::readFast(json))
                  std::printf("  the fast reading refused the file\n");
          }), dom);
}

// An encoded picture of noise and flat areas, about what a photo gives.
QByteArray picture(int width, int height, const char* format)
{
    QImage image(width, height, QImage::Format_RGB32);
    uint32_t state = 7;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            const int noise = int(state >> 28);
            row[x] = qRgb((x / 40) % 200 + noise, (y / 30) % 200 + noise, 120 + noise);
        }
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(86);
    writer.write(image);
    return data;
}

// The background, logo and camera backdrop pictures the framing and camera
// carry, at the sizes they are stored at.
EditingProject withPictures(EditingProject project)
{
    VideoFraming framing = project.framing.value_or(VideoFraming());
    framing.backdrop = VideoFraming::Backdrop::image;
    framing.image = picture(3840, 2560, "jpeg");
    framing.logo = picture(1024, 256, "png");
    project.framing = framing;
    CameraPlacement camera = project.camera.value_or(CameraPlacement());
    VirtualCameraBackdrop backdrop;
    backdrop.style = VirtualCameraBackdrop::Style::image;
    backdrop.image = picture(1920, 1080, "jpeg");
    backdrop.imageName = QStringLiteral("Büro.jpg");
    camera.virtualBackdrop = backdrop;
    project.camera = camera;
    return project;
}

// Save after one edit and load of a package, best of three each.
struct SaveAndLoad {
    double save = 0;
    double load = 0;
    bool equal = false;
};

SaveAndLoad saveAndLoad(const EditingProject& project, const QString& package)
{
    QDir().mkpath(package);
    std::optional<SaveBaseline> baseline = ProjectMetadata::writePackage(project, package, std::nullopt);
    EditingProject edited = project;
    SaveAndLoad result;
    result.save = bestSeconds([&](int run) {
        edited.inPoint = run + 1;
        baseline = ProjectMetadata::writePackage(edited, package, baseline);
    });
    std::optional<SaveBaseline> loadedBaseline;
    EditingProject loaded;
    result.load = bestSeconds([&](int) { loaded = ProjectMetadata::loadPackage(package, loadedBaseline); });
    result.equal = loaded == edited;
    return result;
}

// Every file of a folder read plainly into memory: what a load cannot beat.
qint64 readPlainly(const QString& folder)
{
    qint64 total = 0;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFile file(info.filePath());
        total += info.isDir() ? readPlainly(info.filePath()) : file.open(QIODevice::ReadOnly) ? file.readAll().size() : 0;
    }
    return total;
}

// Loads of recordings of 10, 60 and 180 minutes: the cost of a megabyte
// should not grow with the length.
void loadByLength(const QTemporaryDir& dir)
{
    std::printf("load by length (ms per MB against 10 minutes, target <= 1.2x; a plain read of the same files):\n");
    double first = 0;
    for (const int minutes : {10, 60, 180}) {
        const QString package = dir.filePath(QStringLiteral("Minutes%1.btlive").arg(minutes));
        QDir().mkpath(package);
        ProjectMetadata::writePackage(hourLongProject(minutes), package, std::nullopt);
        const double megabytes = folderBytes(package + QStringLiteral("/.metadata")) / 1e6;
        std::optional<SaveBaseline> baseline;
        EditingProject loaded;
        const double load = bestSeconds([&](int) { loaded = ProjectMetadata::loadPackage(package, baseline); });
        const double plain = bestSeconds([&](int) { (void)readPlainly(package + QStringLiteral("/.metadata")); });
        const double perMegabyte = load * 1e3 / megabytes;
        first = first > 0 ? first : perMegabyte;
        std::printf("  %3d min %6.1f MB  load %7.1f ms  %5.2f ms/MB  %5.2fx   plain read %6.1f ms, load / plain %5.2fx\n",
                    minutes, megabytes, load * 1e3, perMegabyte, perMegabyte / first, plain * 1e3, load / plain);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-store-XXXXXX"));
    const EditingProject project = hourLongProject();

    std::optional<SaveBaseline> baseline;
    const double firstSave = bestSeconds([&](int run) {
        const QString package = dir.filePath(QStringLiteral("First%1.btlive").arg(run));
        QDir().mkpath(package);
        baseline = ProjectMetadata::writePackage(project, package, std::nullopt);
    });
    const QString package = dir.filePath(QStringLiteral("First2.btlive"));
    EditingProject edited = project;
    const double editSave = bestSeconds([&](int run) {
        edited.inPoint = run + 1;
        baseline = ProjectMetadata::writePackage(edited, package, baseline);
    });
    std::optional<SaveBaseline> loadedBaseline;
    EditingProject loaded;
    const double load = bestSeconds([&](int) { loaded = ProjectMetadata::loadPackage(package, loadedBaseline); });
    const int cores = parallelThreadCount();
    setParallelThreadCount(2);
    const double loadOnTwo = bestSeconds([&](int) { (void)ProjectMetadata::loadPackage(package, loadedBaseline); });
    setParallelThreadCount(cores);

    test::FaultyFileSystem counting;
    const QString counted = dir.filePath(QStringLiteral("Counted.btlive"));
    QDir().mkpath(counted);
    const SaveBaseline countedBaseline = ProjectMetadata::writePackage(project, counted, std::nullopt, counting);
    const qsizetype firstSyncs = fsyncs(counting);
    counting.clearLog();
    ProjectMetadata::writePackage(edited, counted, countedBaseline, counting);
    const qsizetype editSyncs = fsyncs(counting);

    // The same bytes in one file, written once atomically.
    QByteArray all;
    for (const QFileInfo& info : QDir(package + QStringLiteral("/.metadata"))
                                     .entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    all += QByteArray(static_cast<qsizetype>(200 * 3000), 'p');
    const double plain = bestSeconds([&](int run) {
        ProjectMetadata::writeFileAtomically(dir.filePath(QStringLiteral("plain%1.json").arg(run)), all);
    });

    QFile input(package + QStringLiteral("/.metadata/input.json"));
    if (input.open(QIODevice::ReadOnly))
        compareReaders(input.readAll());

    std::printf("metadata folder: %.1f MB; loaded equals the edited project: %s\n",
                folderBytes(package + QStringLiteral("/.metadata")) / 1e6, loaded == edited ? "yes" : "NO");
    std::printf("first save      %8.1f ms  %5lld fsync calls\n", firstSave * 1e3, static_cast<long long>(firstSyncs));
    std::printf("save after edit %8.1f ms  %5lld fsync calls (target < 250 ms)\n", editSave * 1e3,
                static_cast<long long>(editSyncs));
    std::printf("load            %8.1f ms  (target < 60 ms on 8 cores; %d here)\n", load * 1e3, cores);
    std::printf("load on 2 cores %8.1f ms  (target < 120 ms)\n", loadOnTwo * 1e3);
    std::printf("plain atomic    %8.1f ms  1 fsync call, %.1f MB\n", plain * 1e3, all.size() / 1e6);
    std::printf("first save / plain: %.2fx, save after edit / plain: %.2fx, load / plain write: %.2fx\n",
                firstSave / plain, editSave / plain, load / plain);

    const SaveAndLoad bare = saveAndLoad(project, dir.filePath(QStringLiteral("Bare.btlive")));
    const SaveAndLoad pictured = saveAndLoad(withPictures(project), dir.filePath(QStringLiteral("Pictures.btlive")));
    std::printf("with the three pictures (background, logo, camera backdrop), loaded equal: %s\n",
                pictured.equal ? "yes" : "NO");
    std::printf("  save after edit %8.1f ms  (+%.1f ms, target <= +20 ms)\n", pictured.save * 1e3,
                (pictured.save - bare.save) * 1e3);
    std::printf("  load            %8.1f ms  (+%.1f ms, target <= +20 ms)\n", pictured.load * 1e3,
                (pictured.load - bare.load) * 1e3);
    loadByLength(dir);
    return 0;
}
