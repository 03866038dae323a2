#include "camera/matte/CameraMaskComputation.h"

#include "base/Cancelled.h"
#include "base/Uuid.h"
#include "camera/matte/CameraMaskEncoder.h"
#include "camera/matte/CameraMaskIndex.h"
#include "camera/matte/CapturedSegment.h"
#include "camera/matte/StoredCameraMaskCache.h"
#include "platform/fs/FileMoves.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/FileWriting.h"
#include "platform/media/VideoFrameReader.h"

#include <QDebug>

#include <cmath>
#include <fcntl.h>
#include <future>
#include <limits>
#include <vector>

namespace vido {

namespace {

constexpr int batchSize = 8;
constexpr int batchesPerCycle = 3;
constexpr double progressCap = 0.99;
// Decoded pictures only feed a model of at most 256 a side.
const QSize decodeBox(512, 512);

struct Frame {
    double time = 0;
    QSize natural;
    Image picture;
    std::optional<MaskRaster> precomputed;
};

// The camera track's frames in presentation order on the asset's timeline,
// edit after edit: each frame's time and size first, its picture only when
// asked (a frame with a live mask needs none).
class CameraFrames {
public:
    CameraFrames(const CompositionTrack& track, std::stop_token stop) : track_(track), stop_(std::move(stop)) { }

    bool next(Frame& frame)
    {
        for (;;) {
            if (!reader_) {
                if (edit_ >= track_.edits.size())
                    return false;
                const CompositionEdit& edit = track_.edits[edit_];
                reader_ = std::make_unique<media::VideoFrameReader>(edit.file, edit.source.start.seconds(), stop_,
                                                                    edit.track);
            }
            const CompositionEdit& edit = track_.edits[edit_];
            double time = 0;
            QSize natural;
            if (reader_->next(time, natural) && time < edit.source.end().seconds()) {
                const double rate = edit.rate();
                const double offset = time - edit.source.start.seconds();
                frame.time = edit.outputStart.seconds() + (rate > 0 ? offset / rate : offset);
                frame.natural = natural;
                return true;
            }
            reader_.reset();
            ++edit_;
        }
    }

    // The picture of the frame `next` found last.
    Image picture() { return reader_->picture(decodeBox); }

private:
    const CompositionTrack& track_;
    std::stop_token stop_;
    qsizetype edit_ = 0;
    std::unique_ptr<media::VideoFrameReader> reader_;
};

// The live mask of each accepted frame, walking the captured segments forward.
class LiveLookup {
public:
    explicit LiveLookup(std::vector<CapturedSegment> segments) : segments_(std::move(segments)) { }

    std::optional<MaskRaster> raster(const Frame& frame)
    {
        while (cursor_ < segments_.size() && segments_[cursor_].end <= frame.time) {
            ++cursor_;
            firstUnused_ = 0;
        }
        if (cursor_ >= segments_.size())
            return std::nullopt;
        std::optional<MaskRaster> found = segments_[cursor_].raster(frame.natural, frame.time, firstUnused_);
        if (found)
            ++used_;
        return found;
    }

    int used() const { return used_; }

private:
    std::vector<CapturedSegment> segments_;
    size_t cursor_ = 0;
    qsizetype firstUnused_ = 0; // of the segment at the cursor
    int used_ = 0;
};

// The temporary folder and its open rasters file; both go on every way out.
class TemporaryFolder {
public:
    TemporaryFolder(FileSystem& fs, const QString& directory)
        : fs_(fs)
        , path_(directory + QStringLiteral("/.") + Uuid::create().toString().toUpper())
    {
        throwIfFailed(fs_.mkdir(path_), "mkdir", path_);
        created_ = true;
        const QString rasters = path_ + u'/' + QLatin1String(cameraMaskRastersName);
        throwIfFailed(fs_.open(rasters, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, fd_), "open", rasters);
    }
    ~TemporaryFolder()
    {
        closeQuietly();
        if (created_)
            removeTreeQuietly(fs_, path_);
    }

    const QString& path() const { return path_; }
    void append(const QByteArray& bytes)
    {
        throwIfFailed(fs_.write(fd_, bytes), "write", path_);
    }
    void close()
    {
        const int fd = std::exchange(fd_, -1);
        throwIfFailed(fs_.close(fd), "close", path_);
    }

private:
    void closeQuietly()
    {
        if (fd_ >= 0)
            fs_.close(std::exchange(fd_, -1));
    }

    FileSystem& fs_;
    QString path_;
    bool created_ = false;
    int fd_ = -1;
};

std::vector<MaskRaster> encodeBatch(CameraMaskEncoder& encoder, std::vector<Frame>& batch, const std::stop_token& stop)
{
    encoder.startSequence();
    std::vector<MaskRaster> rasters;
    rasters.reserve(batch.size());
    for (Frame& frame : batch) {
        throwIfStopped(stop);
        rasters.push_back(encoder.raster(frame.picture, frame.time, frame.precomputed));
        frame.picture = Image(); // its memory goes back to the pool at once
    }
    return rasters;
}

} // namespace

std::shared_ptr<const CameraMaskCache> computeCameraMasks(const MediaAsset& asset, const CameraMaskRequest& request,
                                                          const CameraMaskJob& job,
                                                          const CameraMaskComputation& services)
{
    const Composition composition = asset.asComposition();
    const QList<const CompositionTrack*> video = composition.tracks(media::TrackKind::video);
    if (video.size() < 2)
        return std::make_shared<StoredCameraMaskCache>(CameraMaskIndex{cameraMaskSchema, request.key, {}}, nullptr);
    const CompositionTrack& camera = *video[1];
    FileSystem& fs = *services.fs;

    std::vector<CapturedSegment> captured;
    if (request.settings.quality == CameraMatte::Quality::balanced && asset.isComposition()) {
        for (const CompositionEdit& edit : camera.edits)
            if (std::optional<CapturedSegment> segment = readLiveMasks(edit, request.directory, fs))
                captured.push_back(std::move(*segment));
    }
    LiveLookup live(std::move(captured));

    TemporaryFolder folder(fs, request.directory);
    CameraFrames frames(camera, job.stop);
    const double duration = camera.end().seconds();
    std::vector<std::unique_ptr<CameraMaskEncoder>> encoders;
    CameraMaskIndex index{cameraMaskSchema, request.key, {}};
    int64_t written = 0;
    double lastTime = -std::numeric_limits<double>::infinity();
    bool exhausted = false;
    // The batches of one cycle, one an encoder.
    const auto decodeCycle = [&] {
        std::vector<std::vector<Frame>> batches;
        while (!exhausted && int(batches.size()) < batchesPerCycle) {
            std::vector<Frame> batch;
            while (int(batch.size()) < batchSize) {
                throwIfStopped(job.stop);
                Frame frame;
                if (!frames.next(frame)) {
                    exhausted = true;
                    break;
                }
                if (!std::isfinite(frame.time) || frame.time <= lastTime)
                    continue;
                frame.precomputed = live.raster(frame);
                if (!frame.precomputed) {
                    frame.picture = frames.picture();
                    if (frame.picture.isNull())
                        continue;
                }
                lastTime = frame.time;
                batch.push_back(std::move(frame));
            }
            if (!batch.empty())
                batches.push_back(std::move(batch));
        }
        return batches;
    };
    std::vector<std::vector<Frame>> batches = decodeCycle();
    while (!batches.empty()) {
        throwIfStopped(job.stop);
        while (encoders.size() < batches.size())
            encoders.push_back(std::make_unique<CameraMaskEncoder>(request.settings.quality, services.segmenters));
        const double decodedUntil = lastTime;
        std::vector<std::future<std::vector<MaskRaster>>> running;
        for (size_t i = 0; i < batches.size(); ++i)
            running.push_back(std::async(std::launch::async, [&encoders, &batches, &job, i] {
                return encodeBatch(*encoders[i], batches[i], job.stop);
            }));
        // The next cycle decodes while this one segments; a throw waits for
        // the encoders as `running` goes.
        std::vector<std::vector<Frame>> next = decodeCycle();
        std::vector<std::vector<MaskRaster>> results;
        std::exception_ptr failure;
        for (auto& result : running) {
            try {
                results.push_back(result.get());
            } catch (...) {
                if (!failure)
                    failure = std::current_exception();
            }
        }
        if (failure)
            std::rethrow_exception(failure);
        for (const std::vector<MaskRaster>& rasters : results) {
            for (const MaskRaster& raster : rasters) {
                folder.append(raster.compressed);
                index.entries.append({raster.time, written, int64_t(raster.compressed.size()), raster.width,
                                      raster.height});
                written += raster.compressed.size();
            }
        }
        if (duration > 0 && std::isfinite(duration) && job.progress)
            job.progress(std::clamp(decodedUntil / duration, 0.0, progressCap));
        batches = std::move(next);
    }

    ProjectMetadata::writeNewFile(folder.path() + u'/' + QLatin1String(cameraMaskIndexName), encodeMaskIndex(index),
                                  fs);
    folder.close();
    qInfo("Camera matte cache: %d masks, %d live, %d bytes", int(index.entries.size()), live.used(), int(written));
    throwIfStopped(job.stop);
    return job.install(folder.path());
}

} // namespace vido
