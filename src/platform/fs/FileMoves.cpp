#include "platform/fs/FileMoves.h"

#include <cerrno>

namespace vido {

int moveWithoutReplacing(FileSystem& fs, const QString& from, const QString& to)
{
    const int renamed = fs.rename(from, to, FileSystem::RenameMode::NoReplace);
    if (renamed != EINVAL)
        return renamed;
    if (const int linked = fs.link(from, to))
        return linked;
    return fs.unlink(from);
}

void removeFolderQuietly(FileSystem& fs, const QString& folder)
{
    QStringList names;
    fs.list(folder, names);
    for (const QString& name : names)
        fs.unlink(folder + QLatin1Char('/') + name);
    fs.rmdir(folder);
}

} // namespace vido
