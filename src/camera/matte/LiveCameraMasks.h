#pragma once

#include "base/Image.h"
#include "base/SerialExecutor.h"
#include "camera/matte/CameraMaskEncoder.h"
#include "camera/matte/CameraMaskIndex.h"
#include "platform/fs/FileSystem.h"

#include <QSize>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

struct AVFrame;

namespace vido {

// Person masks of the webcam made while a take records, into
// "mattes-v1/.live-<movie>" beside the camera movie: each mask appended as
// it finishes, "live.json" written when the recording ended well. Three
// workers segment; a frame arriving while all are busy is dropped. All
// state lives on one serial queue; every call returns at once.
class LiveCameraMasks {
public:
    explicit LiveCameraMasks(PersonSegmenterFactory segmenters = openPersonSegmenter,
                             FileSystem& fs = FileSystem::real());
    ~LiveCameraMasks(); // waits for the workers
    LiveCameraMasks(const LiveCameraMasks&) = delete;
    LiveCameraMasks& operator=(const LiveCameraMasks&) = delete;

    // The movie being recorded and the time of its first frame, seconds.
    // A time that is not finite gives no live masks.
    void begin(const QString& movie, double start);
    // A camera frame and its stamp (CLOCK_MONOTONIC ns), on the camera's thread.
    void frame(const AVFrame& frame, uint64_t stamp);
    // A picture at `seconds` (the clock of `begin`) whose camera frame has the size `natural`.
    void picture(std::shared_ptr<const Image> picture, QSize natural, double seconds);
    // Waits (not blocking) for the masks in segmentation, then writes the
    // index when `keep` and a mask exists, else removes the folder; then
    // calls `completion` on the queue.
    void finish(bool keep, std::function<void()> completion);

private:
    struct Worker {
        std::unique_ptr<SerialExecutor> queue;
        std::unique_ptr<CameraMaskEncoder> encoder; // touched on the worker's queue only
        bool busy = false;                          // on the masks' queue
    };
    using Source = std::function<Image()>;
    void accept(Source source, QSize natural, double seconds);
    void result(int worker, std::optional<MaskRaster> raster);
    void settle();
    void close();

    PersonSegmenterFactory segmenters_;
    FileSystem& fs_;
    std::optional<double> origin_;
    std::optional<QString> directory_;
    int fd_ = -1;
    int64_t offset_ = 0;
    QList<CameraMaskEntry> entries_;
    QSize input_;
    int pending_ = 0;
    std::optional<std::pair<bool, std::function<void()>>> finishing_;
    std::array<Worker, 3> workers_;
    SerialExecutor queue_{"live-masks"};
};

} // namespace vido
