#include "platform/fs/MappedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>

namespace vido {

MappedFile::~MappedFile()
{
    if (size_ > 0)
        munmap(const_cast<char*>(data_), size_t(size_));
}

std::shared_ptr<const MappedFile> MappedFile::open(const QString& path, qint64 maxBytes, int& error, FileSystem& fs)
{
    int fd = -1;
    qint64 size = 0;
    error = fs.openRegularFile(path, maxBytes, fd, size);
    if (error != 0)
        return nullptr;
    void* data = nullptr;
    if (size > 0) {
        data = mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data == MAP_FAILED)
            error = errno ? errno : EIO;
    }
    fs.close(fd);
    if (error != 0)
        return nullptr;
    return std::shared_ptr<const MappedFile>(new MappedFile(static_cast<const char*>(data), size));
}

} // namespace vido
