#pragma once

#include "platform/capture/CaptureService.h"
#include "platform/capture/CapturedFrame.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace vido {

// Writes one segment as fragmented MP4 (or MOV): BGRA frames, or decoded
// camera pictures, become yuv420p BT.709 fitted into the movie size, each
// audio track becomes AAC. A kill loses at
// most the fragment being gathered (a keyframe starts one at least every 1 s).
//
// Threads: capture threads call pushVideo/pushAudio; the writer's own thread
// converts, encodes and muxes; `mutex_` guards the queues, `finishing_` and
// `sound_`.
// The listener is called on the writer's own thread: it must neither call
// finish() nor destroy the writer, which join that thread.
class SegmentWriter {
public:
    static constexpr int sampleRate = 48000;
    static constexpr int channels = 2;

    struct Options {
        QString file;
        QSize size;
        int framesPerSecond = 30;
        CaptureCodec codec = CaptureCodec::h264;
        int audioTracks = 0; // system audio first, microphone last
        const char* container = "mp4";
        // Ticks per second of the written pts, which then follow the stamps
        // exactly; 0: a grid of one tick per frame.
        int timeScale = 0;
    };
    struct Listener {
        std::function<void(uint64_t)> started; // first frame encoded, header on disk; the frame's stamp
        std::function<void(const Error&)> failed;
    };

    // Opens the encoders; throws Error. The file is created with the first frame.
    SegmentWriter(const Options& options, Listener listener);
    ~SegmentWriter();
    SegmentWriter(const SegmentWriter&) = delete;
    SegmentWriter& operator=(const SegmentWriter&) = delete;

    // Never waits: with three frames queued the frame is dropped and counted.
    void pushVideo(std::shared_ptr<CapturedFrame> frame);
    // A decoded picture that showed at `stamp`; dropped like a frame.
    void pushPicture(std::shared_ptr<const AVFrame> picture, uint64_t stamp);
    // Interleaved stereo float samples whose first sample sounded at `stamp`.
    // Audio is never dropped.
    void pushAudio(int track, std::vector<float> samples, uint64_t stamp);
    // Encodes what is queued, flushes the encoders and writes the trailer.
    // Returns false when the segment failed (the listener has been told).
    bool finish();

    uint64_t droppedFrames() const { return dropped_.load(); }
    // Where the last frame pushed stops showing (its stamp plus one frame);
    // none before the first frame.
    std::optional<uint64_t> videoEnd() const;
    // Waits until the sound placed on every track that has been handed any
    // reaches `until` (a CLOCK_MONOTONIC moment), at most `limit`; false when
    // it did not. Sound is placed by sample count, not by the stamps of later
    // chunks, so only this tells how far a track really reaches.
    bool waitForSound(uint64_t until, std::chrono::milliseconds limit);
    static bool canEncode(CaptureCodec codec, QSize size);

private:
    struct State;
    void run();
    // Waits for queued frames and sound and writes them; false once finishing.
    bool writeQueued();
    void fail(const Error& error);

    std::unique_ptr<State> state_;
    Listener listener_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<CapturedFrame>> video_;
    struct AudioChunk {
        int track;
        std::vector<float> samples;
        uint64_t stamp;
    };
    std::deque<AudioChunk> audio_;
    struct TrackSound {
        bool handed = false; // pushAudio was called for it
        uint64_t placedUntil = 0; // the end of the sound placed, a CLOCK_MONOTONIC moment
    };
    std::vector<TrackSound> sound_;
    std::condition_variable soundPlaced_;
    bool finishing_ = false;
    bool discarded_ = false; // destroyed without finish(): end without a report
    bool wholeNext_ = false;
    std::atomic<uint64_t> dropped_{0};
    std::atomic<uint64_t> lastStamp_{0};
    uint64_t frameNanoseconds_ = 0;
    std::atomic<bool> failed_{false};
    std::thread thread_;
};

} // namespace vido
