#include "platform/fs/RuntimeFolder.h"

#include "base/Uuid.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/HeldFolder.h"

#include <QDir>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <mutex>

namespace vido::RuntimeFolder {

namespace {

const QString processPrefix = QStringLiteral("process-");
const QString notePrefix = QStringLiteral("held-");

} // namespace

QString path()
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    return runtime + QStringLiteral("/brisktallow-vido");
}

QString temporaryFolder()
{
    // The file system is made first, so it is destroyed after the folder,
    // whose destructor removes it at exit.
    FileSystem& fs = FileSystem::real();
    static std::mutex mutex;
    static std::unique_ptr<HeldFolder> folder;
    const std::lock_guard lock(mutex);
    if (!folder) {
        const QString parent = path();
        if (const int error = fs.mkdir(parent, 0700); error && error != EEXIST)
            throw FileSystemError(error, QStringLiteral("mkdir"), parent);
        folder = std::make_unique<HeldFolder>(parent, processPrefix);
    }
    return folder->path();
}

Note::Note(const QString& heldFolder)
{
    try {
        const QString file = temporaryFolder() + QLatin1Char('/') + notePrefix + Uuid::create().toString();
        FileSystem& fs = FileSystem::real();
        int fd = -1;
        if (fs.open(file, O_WRONLY | O_CREAT | O_EXCL, fd, 0600) != 0)
            return;
        const int written = fs.write(fd, heldFolder.toUtf8());
        fs.close(fd);
        if (written == 0)
            file_ = file;
        else
            fs.unlink(file);
    } catch (const FileSystemError&) {
    }
}

Note::~Note()
{
    if (!file_.isEmpty())
        FileSystem::real().unlink(file_);
}

void removeLeftovers()
{
    FileSystem& fs = FileSystem::real();
    const QString parent = path();
    QStringList names;
    fs.list(parent, names);
    for (const QString& name : names) {
        if (!name.startsWith(processPrefix))
            continue;
        HeldFolder::removeIfLeftOver(parent + QLatin1Char('/') + name, fs, [&fs](const QString& folder) {
            QStringList notes;
            fs.list(folder, notes);
            for (const QString& note : notes) {
                QByteArray heldFolder;
                constexpr qint64 noteLimit = 64 << 10; // one path
                if (!note.startsWith(notePrefix) || fs.readFile(folder + QLatin1Char('/') + note, noteLimit, heldFolder) != 0)
                    continue;
                // Notes hold whole paths: anything else is damage, which
                // would be resolved against wherever this launch started.
                const QString held = QString::fromUtf8(heldFolder);
                if (QDir::isAbsolutePath(held))
                    HeldFolder::removeIfLeftOver(held, fs);
            }
        });
    }
}

} // namespace vido::RuntimeFolder
