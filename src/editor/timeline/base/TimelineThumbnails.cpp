#include "editor/timeline/base/TimelineThumbnails.h"

#include "base/Uuid.h"
#include "model/ProjectPackage.h"
#include "platform/fs/FileMoves.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/FileWriting.h"
#include "render/raster/QImageConversion.h"

#include <QBuffer>
#include <QImageReader>
#include <charconv>
#include <cmath>
#include <optional>
#include <thread>

namespace vido::TimelineThumbnails {

namespace {

// Decoders working at once on the misses of one load.
constexpr int maximumDecoders = 4;
// A key frame this close to the time will do, so most pictures need no
// decoding past the seek.
constexpr double tolerance = 0.35;

// The key folder for the movie, or none when it lies in no package or its
// status cannot be read.
std::optional<QString> keyFolder(const QString& movie, int count, FileSystem& fs)
{
    const QString package = ProjectPackage::documentURL(movie);
    if (package == movie || !ProjectPackage::isPackage(package))
        return std::nullopt;
    FileSystem::Status status;
    if (fs.fileStatus(movie, status) != 0 || !status.modifiedSeconds)
        return std::nullopt;
    return package + QLatin1Char('/') + QLatin1String(folderName) + QLatin1Char('/')
        + keyFolderName(status.size, *status.modifiedSeconds, status.modifiedNanoseconds, count);
}

// Makes the key folder and removes everything else in the cache folder;
// failures are left to show as misses.
void prepare(const QString& key, FileSystem& fs)
{
    try {
        ProjectMetadata::makeFolders(key, fs);
    } catch (const FileSystemError&) {
    }
    const QString cache = key.section(QLatin1Char('/'), 0, -2);
    const QString keep = key.section(QLatin1Char('/'), -1);
    QStringList names;
    fs.list(cache, names);
    for (const QString& name : names) {
        if (name == keep)
            continue;
        const QString path = cache + QLatin1Char('/') + name;
        if (fs.unlink(path) != 0)
            removeFolderQuietly(fs, path);
    }
}

QString framePath(const QString& key, int index)
{
    return key + QLatin1Char('/') + QString::number(index) + QStringLiteral(".jpg");
}

QImage readCached(const QString& path, FileSystem& fs)
{
    // One small JPEG of the strip; anything larger is no picture of ours.
    constexpr qint64 pictureLimit = qint64(16) << 20;
    QByteArray bytes;
    if (fs.readFile(path, pictureLimit, bytes) != 0)
        return {};
    // The cache outlives the build that wrote it and may be damaged: a
    // picture larger than the strip's is decoded again, not stretched over it.
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "JPEG");
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > maximumSize.width() || size.height() > maximumSize.height())
        return {};
    return reader.read();
}

// Under a temporary name, then renamed over, so a reader never sees half a
// file. Derived data: no flush, and a failure only costs a later decode.
void writeCached(const QString& path, const QImage& image, FileSystem& fs)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG"))
        return;
    const QString temporary = path + QLatin1Char('.') + Uuid::create().toString();
    try {
        ProjectMetadata::writeNewFile(temporary, bytes, fs);
    } catch (const FileSystemError&) {
        fs.unlink(temporary);
        return;
    }
    if (fs.rename(temporary, path, FileSystem::RenameMode::Replace) != 0)
        fs.unlink(temporary);
}

std::vector<QImage> decodeRun(const QString& movie, const std::vector<double>& times, std::stop_token stop,
                              const media::FrameGrabber& grabber)
{
    std::vector<media::FrameGrabber::Request> requests;
    for (const double t : times)
        requests.push_back({.seconds = t, .tolerance = tolerance, .maximumSize = maximumSize, .toleranceAfter = tolerance});
    std::vector<QImage> images(times.size());
    try {
        const std::vector<Image> decoded = grabber.images(movie, requests, stop);
        for (size_t i = 0; i < decoded.size() && i < images.size(); ++i)
            if (!decoded[i].isNull())
                images[i] = toQImage(decoded[i].view());
    } catch (const std::exception&) {
        // Every picture of the run is missing.
    }
    return images;
}

// The pictures at `times`, in order, from up to four decoders each taking a
// contiguous run; a null image where one could not be decoded.
std::vector<QImage> decode(const QString& movie, const std::vector<double>& times, std::stop_token stop,
                           const media::FrameGrabber& grabber)
{
    const size_t runs = std::min<size_t>(maximumDecoders, times.size());
    std::vector<std::vector<QImage>> results(runs);
    std::vector<std::jthread> workers;
    for (size_t run = 0; run < runs; ++run) {
        const size_t from = times.size() * run / runs;
        const size_t to = times.size() * (run + 1) / runs;
        std::vector<double> part(times.begin() + from, times.begin() + to);
        auto work = [&, run, part = std::move(part)] { results[run] = decodeRun(movie, part, stop, grabber); };
        if (run + 1 == runs)
            work();
        else
            workers.emplace_back(std::move(work));
    }
    workers.clear();
    std::vector<QImage> images;
    for (auto& result : results)
        for (QImage& image : result)
            images.push_back(std::move(image));
    return images;
}

} // namespace

const Services& Services::real()
{
    static const media::FFmpegFrameGrabber grabber;
    static const Services services{grabber, FileSystem::real()};
    return services;
}

std::vector<double> frameTimes(double duration)
{
    if (!std::isfinite(duration) || duration <= 0)
        return {};
    const int count = std::clamp(static_cast<int>(std::ceil(std::min(duration, double(maximumCount)))), 1, maximumCount);
    std::vector<double> times;
    for (int i = 0; i < count; ++i)
        times.push_back((i + 0.5) * duration / count);
    return times;
}

QString keyFolderName(qint64 size, qint64 modifiedSeconds, int modifiedNanoseconds, int count)
{
    const double seconds = double(modifiedSeconds) + modifiedNanoseconds / 1e9;
    char text[32];
    // Shortest in fixed notation: today's times would read "1.765e+09" in the general one.
    const auto written = std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed);
    std::string modified(text, written.ptr);
    if (modified.find('.') == std::string::npos)
        modified += ".0";
    return QStringLiteral("%1-%2-%3").arg(size).arg(QString::fromStdString(modified)).arg(count);
}

std::vector<QImage> frames(const QString& movie, double duration, std::stop_token stop, const Services& services)
{
    const std::vector<double> times = frameTimes(duration);
    if (times.empty() || stop.stop_requested())
        return {};
    const int count = int(times.size());
    const std::optional<QString> key = keyFolder(movie, count, services.fs);
    if (key)
        prepare(*key, services.fs);

    std::vector<QImage> cached(times.size());
    std::vector<int> misses;
    for (int i = 0; i < count; ++i) {
        if (key)
            cached[i] = readCached(framePath(*key, i), services.fs);
        if (cached[i].isNull())
            misses.push_back(i);
    }
    std::vector<double> missTimes;
    for (const int i : misses)
        missTimes.push_back(times[i]);
    std::vector<QImage> decoded = decode(movie, missTimes, stop, services.grabber);
    if (stop.stop_requested())
        return {};

    for (size_t m = 0; m < misses.size(); ++m) {
        cached[misses[m]] = std::move(decoded[m]);
        if (key && !cached[misses[m]].isNull())
            writeCached(framePath(*key, misses[m]), cached[misses[m]], services.fs);
    }
    std::vector<QImage> result;
    for (QImage& image : cached) {
        if (!image.isNull())
            result.push_back(std::move(image));
        else if (!result.empty())
            result.push_back(result.back());
    }
    return result;
}

} // namespace vido::TimelineThumbnails
