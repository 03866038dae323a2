#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

struct AVFrame;

namespace vido {

class SegmentWriter;

// Any FFmpeg input that delivers pictures: a video node, or a lavfi graph.
struct CameraInput {
    QString format; // "video4linux2", "lavfi"
    QString url;
    QList<QPair<QString, QString>> options;

    // The node in its high preset (largest mode up to 1080p reaching 30 fps).
    static CameraInput ofNode(const QString& node);
};

// Notices of one camera recording, on the camera's own threads.
class CameraRecordingEvents {
public:
    virtual ~CameraRecordingEvents() = default;
    // The first frame is in the movie; its CLOCK_MONOTONIC stamp.
    virtual void recordingStarted(uint64_t stamp) = 0;
    // The movie is finished: `success` when it has a trailer and a frame.
    virtual void recordingFinished(bool success) = 0;
};

// A camera that runs from opening to `stopRunning` and records into one
// movie at a time. Every call returns at once.
class CameraSession {
public:
    virtual ~CameraSession() = default;
    // Records into `file` (a video-only fragmented MOV) from the next frame;
    // `events` must outlive the session.
    virtual void startRecording(const QString& file, CameraRecordingEvents& events) = 0;
    // The start notice came and the finish notice did not yet.
    virtual bool isRecording() const = 0;
    virtual void stopRecording() = 0;
    virtual void stopRunning() = 0;
    // Every picture with its stamp, on the camera's thread; it must not wait.
    virtual void setFrameHandler(std::function<void(const AVFrame&, uint64_t)> handler) = 0;
};

// The camera on FFmpeg's input devices. Each picture is stamped with the
// input's own time when that lies within 10 s of CLOCK_MONOTONIC (a video
// node's buffer time), else with its arrival; the movie's pts are the stamps
// since the first frame at 1/90000 s. A camera lost mid-take still finishes
// its movie, successfully.
class CameraSource final : public CameraSession {
public:
    // Opens the input and starts reading; throws Error.
    explicit CameraSource(const CameraInput& input);
    ~CameraSource() override; // stops and waits for the movie

    void startRecording(const QString& file, CameraRecordingEvents& events) override;
    bool isRecording() const override { return recording_.load(); }
    void stopRecording() override;
    void stopRunning() override;
    void setFrameHandler(std::function<void(const AVFrame&, uint64_t)> handler) override;

private:
    struct Input;
    void run();
    void deliver(const AVFrame& frame, uint64_t stamp);
    void openWriter();
    // Finishes the movie being written and reports it.
    void closeWriter();

    std::unique_ptr<Input> input_;
    std::atomic<bool> running_{true};
    std::atomic<bool> recording_{false};
    std::mutex mutex_; // guards what follows
    QString file_;
    CameraRecordingEvents* events_ = nullptr;
    bool stopAsked_ = false;
    std::function<void(const AVFrame&, uint64_t)> frameHandler_;
    std::unique_ptr<SegmentWriter> writer_; // touched by the reading thread only
    std::thread thread_;
};

} // namespace vido
