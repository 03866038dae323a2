#include "audio/engine/dsp/AudioFile.h"

#include "audio/engine/dsp/AudioRenderFailure.h"
#include "base/Error.h"
#include "base/SystemErrorText.h"
#include "platform/fs/RegularFile.h"

#include <QCoreApplication>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <mutex>

namespace vido {

namespace {

constexpr uint32_t formatFloat = 1;
constexpr uint32_t formatLittleEndian = 2;
constexpr int64_t dataChunkOffset = 8 + 12 + 32; // file header, desc chunk
constexpr int64_t samplesOffset = dataChunkOffset + 12 + 4; // data chunk header, edit count

Error openError(const QString& path, int error)
{
    return Error(QCoreApplication::translate("AudioFile", "Die Audiodatei „%1“ konnte nicht geöffnet werden: %2")
                     .arg(path, systemErrorText(error)));
}

// A FIFO or device would hold the reader for good.
void openChecked(QFile& file, const QString& path)
{
    if (const int error = openRegularFile(file, path, AudioFile::fileLimit))
        throw openError(path, error);
}

Error readError() { return Error(QCoreApplication::translate("AudioFile", "Die Audiodatei konnte nicht gelesen werden.")); }

Error writeError() { return Error(QCoreApplication::translate("AudioFile", "Die Audiodatei konnte nicht geschrieben werden.")); }

std::mutex decoderMutex;
AudioFile::Decoder installedDecoder;

template <class T> T big(const char* p) { return qFromBigEndian<T>(p); }

class CafReader : public AudioFileReader {
public:
    explicit CafReader(const QString& path)
    {
        openChecked(file_, path);
        parse();
    }

    int channels() const override { return channels_; }
    double sampleRate() const override { return rate_; }
    int64_t length() const override { return length_; }
    int64_t position() const override { return position_; }
    void seek(int64_t frame) override { position_ = std::clamp<int64_t>(frame, 0, length_); }

    int read(float* const* out, int frames) override
    {
        const int count = static_cast<int>(std::clamp<int64_t>(length_ - position_, 0, std::max(frames, 0)));
        if (count == 0)
            return 0;
        const int64_t bytes = int64_t(count) * frameBytes_;
        raw_.resize(static_cast<size_t>(bytes));
        if (!file_.seek(dataStart_ + position_ * frameBytes_) || file_.read(raw_.data(), bytes) != bytes)
            throw readError();
        const int sampleBytes = bits_ / 8;
        if (std::endian::native == std::endian::little && isFloat_ && bits_ == 32 && little_) {
            // The cache's own renders: one tight loop a channel, no per-sample format checks.
            for (int c = 0; c < channels_; ++c) {
                const char* from = raw_.data() + c * sampleBytes;
                for (int i = 0; i < count; ++i)
                    std::memcpy(out[c] + i, from + int64_t(i) * frameBytes_, sizeof(float));
            }
            position_ += count;
            return count;
        }
        for (int i = 0; i < count; ++i) {
            const char* frame = raw_.data() + int64_t(i) * frameBytes_;
            for (int c = 0; c < channels_; ++c)
                out[c][i] = sample(frame + c * sampleBytes);
        }
        position_ += count;
        return count;
    }

private:
    void parse()
    {
        char header[8];
        if (file_.read(header, 8) != 8 || std::memcmp(header, "caff", 4) != 0)
            throw AudioRenderCache::Failure::unreadable();
        bool described = false;
        while (true) {
            char chunk[12];
            if (file_.read(chunk, 12) != 12)
                throw AudioRenderCache::Failure::unreadable();
            const int64_t size = big<int64_t>(chunk + 4);
            if (std::memcmp(chunk, "desc", 4) == 0) {
                char d[32];
                if (size < 32 || file_.read(d, 32) != 32)
                    throw AudioRenderCache::Failure::unreadable();
                rate_ = std::bit_cast<double>(big<uint64_t>(d));
                const bool lpcm = std::memcmp(d + 8, "lpcm", 4) == 0;
                const uint32_t flags = big<uint32_t>(d + 12);
                const uint32_t bytesPerPacket = big<uint32_t>(d + 16);
                const uint32_t framesPerPacket = big<uint32_t>(d + 20);
                channels_ = static_cast<int>(big<uint32_t>(d + 24));
                bits_ = static_cast<int>(big<uint32_t>(d + 28));
                isFloat_ = flags & formatFloat;
                little_ = flags & formatLittleEndian;
                const bool supported = isFloat_ ? (bits_ == 32 || bits_ == 64) : (bits_ == 8 || bits_ == 16 || bits_ == 24 || bits_ == 32);
                if (!lpcm || !supported || framesPerPacket != 1 || channels_ < 1 || channels_ > 64 || !(rate_ > 0)
                    || bytesPerPacket != uint32_t(channels_ * bits_ / 8))
                    throw AudioRenderCache::Failure::unreadable();
                frameBytes_ = bytesPerPacket;
                described = true;
                skip(size - 32);
            } else if (std::memcmp(chunk, "data", 4) == 0) {
                if (!described)
                    throw AudioRenderCache::Failure::unreadable();
                dataStart_ = file_.pos() + 4;
                // −1: written by a writer that never came back to set the size.
                const int64_t available = file_.size() - dataStart_;
                const int64_t bytes = size < 0 ? available : std::min(size - 4, available);
                length_ = std::max<int64_t>(bytes, 0) / frameBytes_;
                return;
            } else {
                skip(size);
            }
        }
    }

    // Past the rest of a chunk; a size beyond the file's end is refused
    // before it is added to the position.
    void skip(int64_t bytes)
    {
        if (bytes < 0 || bytes > file_.size() - file_.pos() || !file_.seek(file_.pos() + bytes))
            throw AudioRenderCache::Failure::unreadable();
    }

    float sample(const char* p) const
    {
        if (isFloat_) {
            if (bits_ == 32)
                return std::bit_cast<float>(little_ ? qFromLittleEndian<uint32_t>(p) : qFromBigEndian<uint32_t>(p));
            return static_cast<float>(std::bit_cast<double>(little_ ? qFromLittleEndian<uint64_t>(p) : qFromBigEndian<uint64_t>(p)));
        }
        switch (bits_) {
        case 8:
            return float(static_cast<int8_t>(p[0])) / 128.0f;
        case 16:
            return float(little_ ? qFromLittleEndian<int16_t>(p) : qFromBigEndian<int16_t>(p)) / 32768.0f;
        case 24: {
            const auto* u = reinterpret_cast<const uint8_t*>(p);
            const uint32_t v = little_ ? (u[0] | u[1] << 8 | u[2] << 16) : (u[2] | u[1] << 8 | u[0] << 16);
            return float(static_cast<int32_t>(v << 8) >> 8) / 8388608.0f;
        }
        default:
            return float(double(little_ ? qFromLittleEndian<int32_t>(p) : qFromBigEndian<int32_t>(p)) / 2147483648.0);
        }
    }

    QFile file_;
    int channels_ = 0;
    double rate_ = 0;
    int bits_ = 0;
    bool isFloat_ = false;
    bool little_ = false;
    int64_t frameBytes_ = 1;
    int64_t dataStart_ = 0;
    int64_t length_ = 0;
    int64_t position_ = 0;
    std::vector<char> raw_;
};

bool isCaf(const QString& path)
{
    QFile file;
    openChecked(file, path);
    char magic[4];
    return file.read(magic, 4) == 4 && std::memcmp(magic, "caff", 4) == 0;
}

} // namespace

int AudioFileReader::readFully(float* const* out, int frames)
{
    std::vector<float*> at(static_cast<size_t>(channels()));
    int done = 0;
    while (done < frames) {
        for (size_t c = 0; c < at.size(); ++c)
            at[c] = out[c] + done;
        const int got = read(at.data(), frames - done);
        if (got <= 0)
            break;
        done += got;
    }
    return done;
}

void AudioFile::setDecoder(Decoder decoder)
{
    std::lock_guard lock(decoderMutex);
    installedDecoder = std::move(decoder);
}

std::unique_ptr<AudioFileReader> AudioFile::open(const QString& path)
{
    if (isCaf(path))
        return std::make_unique<CafReader>(path);
    Decoder decoder;
    {
        std::lock_guard lock(decoderMutex);
        decoder = installedDecoder;
    }
    if (!decoder)
        throw AudioRenderCache::Failure::unreadable();
    auto reader = decoder(path);
    if (!reader)
        throw AudioRenderCache::Failure::unreadable();
    return reader;
}

CafWriter::CafWriter(const QString& path, int channels, double sampleRate, Sample sample)
    : file_(path)
    , channels_(channels)
    , sampleRate_(sampleRate)
    , sample_(sample)
{
    if (channels < 1 || !(sampleRate > 0) || !file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw writeError();
    const uint32_t bits = sample == Sample::int16 ? 16 : 32;
    char h[samplesOffset] = {};
    std::memcpy(h, "caff", 4);
    qToBigEndian<uint16_t>(1, h + 4);
    std::memcpy(h + 8, "desc", 4);
    qToBigEndian<int64_t>(32, h + 12);
    qToBigEndian<uint64_t>(std::bit_cast<uint64_t>(sampleRate), h + 20);
    std::memcpy(h + 28, "lpcm", 4);
    qToBigEndian<uint32_t>((sample == Sample::float32 ? formatFloat : 0) | formatLittleEndian, h + 32);
    qToBigEndian<uint32_t>(uint32_t(bits / 8 * uint32_t(channels)), h + 36);
    qToBigEndian<uint32_t>(1, h + 40);
    qToBigEndian<uint32_t>(uint32_t(channels), h + 44);
    qToBigEndian<uint32_t>(bits, h + 48);
    std::memcpy(h + dataChunkOffset, "data", 4);
    qToBigEndian<int64_t>(-1, h + dataChunkOffset + 4);
    if (file_.write(h, samplesOffset) != samplesOffset)
        throw writeError();
}

CafWriter::CafWriter(const QString& path, int channels, double sampleRate, int64_t frame, Continuing)
    : file_(path)
    , channels_(channels)
    , sampleRate_(sampleRate)
    , sample_(Sample::float32)
    , ownsHeader_(false)
{
    if (channels < 1 || frame < 0 || !file_.open(QIODevice::ReadWrite) || !file_.seek(samplesOffset + frame * frameBytes()))
        throw writeError();
}

std::unique_ptr<CafWriter> CafWriter::continuing(const QString& path, int channels, double sampleRate, int64_t frame)
{
    return std::unique_ptr<CafWriter>(new CafWriter(path, channels, sampleRate, frame, Continuing{}));
}

CafWriter::~CafWriter() = default;

void CafWriter::write(const float* const* channels, int frames)
{
    if (frames <= 0)
        return;
    const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(channels_);
    if (sample_ == Sample::int16) {
        interleaved16_.resize(count);
        int16_t* out = interleaved16_.data();
        for (int i = 0; i < frames; ++i) {
            for (int c = 0; c < channels_; ++c) {
                const float v = channels[c][i];
                *out++ = int16_t(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, -1.0f, 1.0f) * 32767.0f));
            }
        }
        writeInterleaved(reinterpret_cast<const char*>(interleaved16_.data()), frames);
        return;
    }
    interleaved_.resize(count);
    float* out = interleaved_.data();
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels_; ++c)
            *out++ = channels[c][i];
    }
    writeInterleaved(reinterpret_cast<const char*>(interleaved_.data()), frames);
}

void CafWriter::writeInterleaved(const char* samples, int frames)
{
    if (frames <= 0)
        return;
    static_assert(std::endian::native == std::endian::little);
    const qint64 bytes = qint64(frames) * frameBytes();
    if (file_.write(samples, bytes) != bytes)
        throw writeError();
    frames_ += frames;
}

void CafWriter::close()
{
    if (!file_.isOpen())
        return;
    if (!ownsHeader_) {
        const bool flushed = file_.flush();
        file_.close();
        if (!flushed)
            throw writeError();
        return;
    }
    char size[8];
    qToBigEndian<int64_t>(frames_ * frameBytes() + 4, size);
    const bool ok = file_.flush() && file_.seek(dataChunkOffset + 4) && file_.write(size, 8) == 8;
    file_.close();
    if (!ok)
        throw writeError();
}

} // namespace vido
