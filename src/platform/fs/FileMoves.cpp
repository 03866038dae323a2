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

void removeTreeQuietly(FileSystem& fs, const QString& folder)
{
    QStringList names;
    fs.list(folder, names);
    for (const QString& name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        FileSystem::Kind kind = FileSystem::Kind::Missing;
        if (fs.kind(path, kind) == 0 && kind == FileSystem::Kind::Directory)
            removeTreeQuietly(fs, path);
        else
            fs.unlink(path);
    }
    fs.rmdir(folder);
}

} // namespace vido
