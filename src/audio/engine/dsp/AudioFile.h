#pragma once

#include <QFile>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vido {

// Reads an audio file as planar float at its own rate and channel count.
class AudioFileReader {
public:
    virtual ~AudioFileReader() = default;
    virtual int channels() const = 0;
    virtual double sampleRate() const = 0;
    virtual int64_t length() const = 0; // frames
    virtual int64_t position() const = 0;
    virtual void seek(int64_t frame) = 0; // clamped to [0, length]
    // Up to `frames` frames from the position on; returns how many were read.
    virtual int read(float* const* channels, int frames) = 0;
    // Reads until `frames` frames are in or the file ends; returns the count.
    int readFully(float* const* channels, int frames);
};

// Where rendered blocks go: planar float frames appended in order.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void write(const float* const* channels, int frames) = 0;
};

// Our own CAF files (linear PCM, integer or float, either byte order) and,
// through the decoder that the media layer installs, any other format.
namespace AudioFile {

// Samples are read in place, never whole, so only an absurd size is refused:
// a day of 64 channels of 48 kHz floats is about 1 TiB.
inline constexpr qint64 fileLimit = qint64(2) << 40;

using Decoder = std::function<std::unique_ptr<AudioFileReader>(const QString& path)>;
void setDecoder(Decoder decoder);

// Throws an Error with German text when the file cannot be opened or read,
// and the unreadable failure for a format that cannot be had.
std::unique_ptr<AudioFileReader> open(const QString& path);

} // namespace AudioFile

// Writes little-endian interleaved CAF, 32-bit float or signed 16-bit. The
// data size is fixed up on `close`; a file that was never closed reads to
// its last whole frame.
class CafWriter : public AudioSink {
public:
    enum class Sample { float32, int16 };

    CafWriter(const QString& path, int channels, double sampleRate, Sample sample = Sample::float32); // throws
    ~CafWriter() override;

    // Writes from frame `frame` on into a float file another writer began,
    // so parts of one file can be written at once; the data size stays that
    // writer's to set.
    static std::unique_ptr<CafWriter> continuing(const QString& path, int channels, double sampleRate, int64_t frame); // throws
    // Frames that continuing writers put into this file, counted on close.
    void countFrames(int64_t frames) { frames_ += frames; }

    void write(const float* const* channels, int frames) override;
    // Frames already interleaved in the file's own sample format.
    void writeInterleaved(const char* samples, int frames); // throws
    void close(); // throws
    int channels() const { return channels_; }
    double sampleRate() const { return sampleRate_; }

private:
    struct Continuing {};
    CafWriter(const QString& path, int channels, double sampleRate, int64_t frame, Continuing);
    int64_t frameBytes() const { return (sample_ == Sample::int16 ? 2 : 4) * int64_t(channels_); }

    QFile file_;
    int channels_;
    double sampleRate_;
    Sample sample_;
    int64_t frames_ = 0;
    bool ownsHeader_ = true;
    std::vector<float> interleaved_;
    std::vector<int16_t> interleaved16_;
};

} // namespace vido
