#pragma once

#include "audio/engine/dsp/AudioFile.h"
#include "platform/media/NativeAudioDecoder.h"

#include <QString>
#include <memory>
#include <stop_token>

namespace vido {

// One audio track of any media file as a file reader: its own rate and
// channels, round(duration × rate) frames, every decoded block placed by its
// presentation time (gaps read as silence, overlaps dropped). Reads run
// forward through the decoder; a seek backwards starts it again.
class NativeAudioFileReader : public AudioFileReader {
public:
    // None when the file has no such audio track; throws the reader's errors.
    static std::unique_ptr<NativeAudioFileReader> open(const QString& path, int ordinal, std::stop_token stop = {});

    int channels() const override { return channels_; }
    double sampleRate() const override { return rate_; }
    int64_t length() const override { return length_; }
    int64_t position() const override { return position_; }
    void seek(int64_t frame) override;
    int read(float* const* channels, int frames) override;

    // Whether any decoded frame fell inside the track so far.
    bool delivered() const { return delivered_; }

    // Makes `AudioFile::open` read every format but CAF through this reader
    // (the first audio track).
    static void install();

private:
    NativeAudioFileReader(QString path, int ordinal, std::stop_token stop, double start, int64_t length,
                          std::unique_ptr<media::NativeAudioDecoder> decoder);
    bool nextBlock();

    QString path_;
    int ordinal_;
    std::stop_token stop_;
    double start_;
    int64_t length_;
    std::unique_ptr<media::NativeAudioDecoder> decoder_;
    int channels_;
    double rate_;
    int64_t position_ = 0;
    media::NativeAudioDecoder::Block block_;
    int64_t blockAt_ = 0; // file frame of the block's first frame
    int64_t decodedTo_ = 0; // file frame after the last block
    bool hasBlock_ = false;
    bool ended_ = false;
    bool delivered_ = false;
};

} // namespace vido
