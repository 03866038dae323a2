#include "export/WavWriter.h"

#include "base/Graphemes.h"
#include "composition/EditorError.h"
#include "platform/fs/FileSystemError.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <fcntl.h>

namespace vido {

namespace {

// The largest file the title chunk can still be added to within RIFF's 32-bit sizes.
constexpr qint64 maxSizeBeforeTitle = 0xFFFEFFFE;
constexpr qsizetype maxTitleBytes = 32767;

void put16(QByteArray& bytes, uint16_t value)
{
    char le[2];
    qToLittleEndian(value, le);
    bytes.append(le, 2);
}

void put32(QByteArray& bytes, uint32_t value)
{
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

QByteArray header(int rate, int channels, int bits)
{
    const bool extensible = channels > 2;
    const int blockAlign = channels * bits / 8;
    QByteArray h;
    h.append("RIFF");
    put32(h, 0);
    h.append("WAVEfmt ");
    put32(h, extensible ? 40 : 16);
    put16(h, extensible ? 0xFFFE : 1);
    put16(h, static_cast<uint16_t>(channels));
    put32(h, static_cast<uint32_t>(rate));
    put32(h, static_cast<uint32_t>(rate * blockAlign));
    put16(h, static_cast<uint16_t>(blockAlign));
    put16(h, static_cast<uint16_t>(bits));
    if (extensible) {
        put16(h, 22);
        put16(h, static_cast<uint16_t>(bits));
        put32(h, 0); // no speaker positions
        // KSDATAFORMAT_SUBTYPE_PCM
        h.append("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 16);
    }
    h.append("data");
    put32(h, 0);
    return h;
}

} // namespace

WavWriter::WavWriter(FileSystem& fs, const QString& path, int rate, int channels, int bits)
    : fs_(fs)
    , path_(path)
    , channels_(channels)
    , bytesPerSample_(bits / 8)
{
    throwIfFailed(fs_.open(path_, O_WRONLY | O_CREAT | O_EXCL, fd_), "open", path_);
    const QByteArray h = header(rate, channels, bits);
    headerSize_ = h.size();
    if (const int error = fs_.write(fd_, h); error != 0) {
        // No destructor runs for a constructor that throws.
        fs_.close(std::exchange(fd_, -1));
        throwIfFailed(error, "write", path_);
    }
}

WavWriter::~WavWriter()
{
    if (fd_ >= 0)
        fs_.close(fd_);
}

void WavWriter::write(const float* const* channels, int frames)
{
    const double scale = std::ldexp(1.0, bytesPerSample_ * 8 - 1);
    buffer_.resize(qsizetype(frames) * channels_ * bytesPerSample_);
    char* out = buffer_.data();
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels_; ++c) {
            const double sample = std::clamp(std::nearbyint(double(channels[c][f]) * scale), -scale, scale - 1);
            const auto value = static_cast<int32_t>(sample);
            for (int b = 0; b < bytesPerSample_; ++b)
                *out++ = static_cast<char>((value >> (8 * b)) & 0xFF);
        }
    }
    throwIfFailed(fs_.write(fd_, buffer_), "write", path_);
    dataBytes_ += buffer_.size();
}

QByteArray WavWriter::titleChunk(const QString& title)
{
    QByteArray text = graphemesWithinUtf8(title, maxTitleBytes).toUtf8();
    text.append('\0');
    const auto textSize = static_cast<uint32_t>(text.size());
    if (text.size() % 2 != 0)
        text.append('\0');
    QByteArray chunk("LIST");
    put32(chunk, static_cast<uint32_t>(12 + text.size()));
    chunk.append("INFOINAM");
    put32(chunk, textSize);
    chunk.append(text);
    return chunk;
}

void WavWriter::finish(const QString& title)
{
    // Readers step over an odd-sized chunk by its pad byte; without it the title would not be found.
    const qint64 padded = dataBytes_ + (dataBytes_ % 2);
    const qint64 size = headerSize_ + padded;
    if (size > maxSizeBeforeTitle)
        throw EditorError(EditorError::Kind::unsupportedExport);
    QByteArray tail = padded > dataBytes_ ? QByteArray(1, '\0') : QByteArray();
    tail.append(titleChunk(title));
    throwIfFailed(fs_.write(fd_, tail), "write", path_);

    QByteArray riffSize;
    put32(riffSize, static_cast<uint32_t>(headerSize_ + dataBytes_ + tail.size() - 8));
    writeAt(4, riffSize);
    QByteArray dataSize;
    put32(dataSize, static_cast<uint32_t>(dataBytes_));
    writeAt(headerSize_ - 4, dataSize);
    const int fd = std::exchange(fd_, -1);
    throwIfFailed(fs_.close(fd), "close", path_);
}

void WavWriter::writeAt(qint64 offset, const QByteArray& bytes)
{
    throwIfFailed(fs_.writeAt(fd_, offset, bytes), "pwrite", path_);
}

} // namespace vido
