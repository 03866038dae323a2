#pragma once

#include <QList>
#include <array>
#include <span>

namespace vido {

// The per-track processing of the preview and export mix, also run by the
// offline render: the legacy voice shaping (high-pass, voice gate, optional
// compressor) and the crossfades of the two copies of a recording track at
// filler-word seams. Processing allocates nothing and takes no lock.
class TrackAudioProcessor {
public:
    struct Channel {
        float previousInput = 0;
        float highPass = 0;
        float peak = 0;
        float gain = 0.16f;
        float compressorGain = 1;
    };
    static constexpr int maxChannels = 32;

    // What the stream's description tells of its samples.
    struct StreamFormat {
        double sampleRate = 48000;
        bool linearPCM = true;
        bool isFloat = true;
        int bitsPerChannel = 32;
    };

    // One buffer of a buffer list: `channels` interleaved channels.
    struct Buffer {
        float* data = nullptr;
        int channels = 0;
        int64_t bytes = 0;
    };

    TrackAudioProcessor(bool processVoice, bool compress, QList<double> seams, bool second);

    void prepare(const StreamFormat& format);
    void reset();
    // `time`: seconds of the block's first frame on the track's timeline.
    void process(std::span<const Buffer> buffers, int frames, double time);

    bool processVoice() const { return processVoice_; }
    bool compress() const { return compress_; }
    const QList<double>& seams() const { return seams_; }
    bool second() const { return second_; }
    const Channel& channel(int index) const { return channels_[size_t(index)]; }

private:
    void shapeVoice(std::span<const Buffer> buffers, int frames);
    void applySeamFades(std::span<const Buffer> buffers, int frames, double time);
    bool activeIn(qsizetype interval) const { return (interval + (second_ ? 1 : 0)) % 2 == 0; }

    bool processVoice_;
    bool compress_;
    QList<double> seams_;
    bool second_;
    double sampleRate_ = 48000;
    std::array<Channel, maxChannels> channels_{};
    bool isFloat32_ = false;
    float highPassCoefficient_ = 0;
    float release_ = 0;
    float open_ = 0;
    float close_ = 0;
};

} // namespace vido
