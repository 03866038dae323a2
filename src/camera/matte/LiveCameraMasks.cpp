#include "camera/matte/LiveCameraMasks.h"

#include "camera/matte/CapturedSegment.h"
#include "platform/fs/FileMoves.h"
#include "platform/fs/FileWriting.h"
#include "platform/media/FrameConverter.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <fcntl.h>

namespace vido {

namespace {

// Pictures only feed a model of at most 256 a side.
const QSize segmentationBox(512, 512);

QSize fitted(QSize size)
{
    if (size.width() <= segmentationBox.width() && size.height() <= segmentationBox.height())
        return size;
    return size.scaled(segmentationBox, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

} // namespace

LiveCameraMasks::LiveCameraMasks(PersonSegmenterFactory segmenters, FileSystem& fs)
    : segmenters_(std::move(segmenters))
    , fs_(fs)
{
    for (Worker& worker : workers_)
        worker.queue = std::make_unique<SerialExecutor>("live-mask");
}

LiveCameraMasks::~LiveCameraMasks()
{
    for (Worker& worker : workers_)
        worker.queue->waitUntilIdle();
    queue_.submit([this] { close(); }).wait();
    for (Worker& worker : workers_)
        worker.queue.reset();
}

void LiveCameraMasks::begin(const QString& movie, double start)
{
    if (!std::isfinite(start))
        return;
    queue_.post([this, movie, start] {
        const QString folder = liveMaskFolder(movie);
        try {
            ProjectMetadata::makeFolders(folder, fs_);
            const QString masks = folder + u'/' + QLatin1String(cameraMaskRastersName);
            int fd = -1;
            if (fs_.open(masks, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, fd) != 0) {
                removeTreeQuietly(fs_, folder);
                return;
            }
            fd_ = fd;
        } catch (const Error&) {
            removeTreeQuietly(fs_, folder);
            return;
        }
        directory_ = folder;
        origin_ = start;
        // The models load before the first frame needs them.
        for (Worker& worker : workers_)
            worker.queue->post([this, &worker] {
                if (!worker.encoder) {
                    try {
                        worker.encoder = std::make_unique<CameraMaskEncoder>(CameraMatte::Quality::balanced, segmenters_);
                    } catch (const std::exception&) {
                        // Without a model the frames get no masks.
                    }
                }
            });
    });
}

void LiveCameraMasks::frame(const AVFrame& frame, uint64_t stamp)
{
    std::shared_ptr<const AVFrame> shared = media::shareFrame(frame);
    if (!shared)
        return;
    const QSize natural = media::frameSize(frame);
    accept(
        [shared, natural] {
            thread_local media::FrameConverter converter;
            return converter.convert(shared.get(), 0, fitted(natural));
        },
        natural, double(stamp) / 1e9);
}

void LiveCameraMasks::picture(std::shared_ptr<const Image> picture, QSize natural, double seconds)
{
    accept([picture] { return picture ? picture->clone() : Image(); }, natural, seconds);
}

void LiveCameraMasks::accept(Source source, QSize natural, double seconds)
{
    queue_.post([this, source = std::move(source), natural, seconds] {
        if (!origin_ || fd_ < 0)
            return;
        const auto free = std::find_if(workers_.begin(), workers_.end(), [](const Worker& w) { return !w.busy; });
        if (free == workers_.end())
            return;
        const double time = seconds - *origin_;
        if (!std::isfinite(time) || time < 0)
            return;
        if (input_.isEmpty())
            input_ = natural;
        else if (natural != input_)
            return;
        const int index = int(free - workers_.begin());
        free->busy = true;
        ++pending_;
        free->queue->post([this, index, source, time] {
            std::optional<MaskRaster> raster;
            Worker& worker = workers_[size_t(index)];
            if (worker.encoder) {
                try {
                    const Image picture = source();
                    if (!picture.isNull())
                        raster = worker.encoder->encode(picture, time);
                } catch (const std::exception&) {
                    // That frame goes without a mask.
                }
            }
            queue_.post([this, index, raster = std::move(raster)] { result(index, raster); });
        });
    });
}

void LiveCameraMasks::result(int worker, std::optional<MaskRaster> raster)
{
    if (raster && fd_ >= 0) {
        if (fs_.write(fd_, raster->compressed) == 0) {
            entries_.append({raster->time, offset_, int64_t(raster->compressed.size()), raster->width, raster->height});
            offset_ += raster->compressed.size();
        } else {
            // One lost mask would shift every offset after it: none are kept.
            fs_.close(std::exchange(fd_, -1));
            entries_.clear();
        }
    }
    workers_[size_t(worker)].busy = false;
    --pending_;
    if (pending_ == 0 && finishing_)
        settle();
}

void LiveCameraMasks::finish(bool keep, std::function<void()> completion)
{
    queue_.post([this, keep, completion = std::move(completion)] {
        origin_.reset();
        finishing_ = std::make_pair(keep, completion);
        if (pending_ == 0)
            settle();
    });
}

void LiveCameraMasks::settle()
{
    const auto [keep, completion] = *std::exchange(finishing_, std::nullopt);
    if (directory_) {
        bool kept = false;
        if (fd_ >= 0 && fs_.close(std::exchange(fd_, -1)) == 0 && keep && !entries_.isEmpty()) {
            std::stable_sort(entries_.begin(), entries_.end(),
                             [](const CameraMaskEntry& a, const CameraMaskEntry& b) { return a.time < b.time; });
            try {
                ProjectMetadata::writeFileAtomically(
                    *directory_ + u'/' + QLatin1String(cameraMaskLiveIndexName),
                    encodeMaskIndex(LiveMaskIndex{cameraMaskSchema, input_.width(), input_.height(), entries_}), fs_);
                kept = true;
            } catch (const Error&) {
            }
        }
        if (!kept)
            removeTreeQuietly(fs_, *directory_);
        directory_.reset();
    }
    if (completion)
        completion();
}

void LiveCameraMasks::close()
{
    if (fd_ >= 0)
        fs_.close(std::exchange(fd_, -1));
}

} // namespace vido
