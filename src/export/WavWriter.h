#pragma once

#include "platform/fs/FileSystem.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace vido {

// Writes a new RIFF/WAVE file of 16- or 24-bit integer PCM (the extensible
// format above two channels) from planar float, titled by a closing
// LIST/INFO/INAM chunk. Throws FileSystemError.
class WavWriter {
public:
    // The file must not exist yet.
    WavWriter(FileSystem& fs, const QString& path, int rate, int channels, int bits);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    void write(const float* const* channels, int frames);
    // Pads odd sound data, fixes the sizes, appends the title (cut to whole
    // characters within 32,767 UTF-8 bytes) and closes the file. Throws
    // EditorError::unsupportedExport when the file grew too large for RIFF.
    void finish(const QString& title);

    // The chunk that ends the file: "LIST", its size, "INFO", "INAM", the
    // title's size with its zero byte, the title, a zero and a pad byte to an
    // even length.
    static QByteArray titleChunk(const QString& title);

private:
    void writeAt(qint64 offset, const QByteArray& bytes);

    FileSystem& fs_;
    QString path_;
    int fd_ = -1;
    int channels_;
    int bytesPerSample_;
    qint64 headerSize_ = 0;
    qint64 dataBytes_ = 0;
    QByteArray buffer_;
};

} // namespace vido
