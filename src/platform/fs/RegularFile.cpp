#include "platform/fs/RegularFile.h"

#include <cerrno>

namespace vido {

int openRegularFile(QFile& file, const QString& path, qint64 maxBytes, FileSystem& fs)
{
    int fd = -1;
    qint64 size = 0;
    if (const int error = fs.openRegularFile(path, maxBytes, fd, size))
        return error;
    file.setFileName(path);
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return 0;
    fs.close(fd);
    return EIO;
}

} // namespace vido
