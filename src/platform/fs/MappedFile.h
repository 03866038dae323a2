#pragma once

#include "platform/fs/FileSystem.h"

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <memory>

namespace vido {

// A whole file mapped read-only; its bytes stay readable after the file is
// removed, until the last holder lets go.
class MappedFile {
public:
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // The bytes of a regular file of at most `maxBytes`, or null with the
    // errno in `error` (FileSystem::openRegularFile). An empty file maps to
    // no bytes.
    static std::shared_ptr<const MappedFile> open(const QString& path, qint64 maxBytes, int& error,
                                                  FileSystem& fs = FileSystem::real());

    const char* data() const { return data_; }
    int64_t size() const { return size_; }
    QByteArrayView bytes() const { return {data_, qsizetype(size_)}; }

private:
    MappedFile(const char* data, int64_t size) : data_(data), size_(size) { }
    const char* data_;
    int64_t size_;
};

} // namespace vido
