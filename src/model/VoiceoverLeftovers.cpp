#include "model/VoiceoverLeftovers.h"

#include "model/EditingProject.h"
#include "platform/fs/FileSystem.h"
#include "voiceover/types/VoiceoverClip.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <fcntl.h>
#include <sys/file.h>

namespace vido {

namespace {

// Paths held by generations under way, with how many holders each has.
struct HeldFiles {
    QMutex mutex;
    QHash<QString, int> paths;
};

HeldFiles& held()
{
    static HeldFiles files;
    return files;
}

bool isHeld(const QString& path)
{
    HeldFiles& files = held();
    const QMutexLocker lock(&files.mutex);
    return files.paths.contains(QDir::cleanPath(path));
}

// The audio identifier a clip file is named by, exactly as a clip names it.
std::optional<Uuid> clipAudioID(const QString& name)
{
    for (const QString& ending : {VoiceoverClip::partialEnding, QStringLiteral(".caf")}) {
        if (!name.endsWith(ending))
            continue;
        const QString stem = name.chopped(ending.size());
        const std::optional<Uuid> id = Uuid::fromString(stem);
        if (id && id->toString() == stem)
            return id;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

void removeVoiceoverLeftovers(const QString& movie, const QList<EditingProject>& saved, FileSystem& fs)
{
    const QString folder = VoiceoverClip::audioFolder(movie);
    int fd = -1;
    if (fs.open(folder, O_RDONLY | O_DIRECTORY, fd) != 0)
        return;
    // Held for the whole sweep, so no generation starts writing meanwhile.
    if (fs.flock(fd, LOCK_EX | LOCK_NB) != 0) {
        fs.close(fd);
        return;
    }
    QStringList names;
    if (fs.list(folder, names) != 0)
        names.clear();
    QSet<Uuid> named;
    for (const EditingProject& project : saved)
        for (const VoiceoverClip& clip : project.voiceovers.value_or(QList<VoiceoverClip>()))
            named.insert(clip.audioID);
    for (const QString& name : std::as_const(names)) {
        const std::optional<Uuid> id = clipAudioID(name);
        // A partial file is never named: a placed clip has lost the ending.
        if (!id || (named.contains(*id) && !name.endsWith(VoiceoverClip::partialEnding)))
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        if (!isHeld(path))
            static_cast<void>(fs.unlink(path));
    }
    fs.flock(fd, LOCK_UN);
    fs.close(fd);
}

HeldVoiceoverFiles::HeldVoiceoverFiles(FileSystem& fs)
    : fs_(fs)
{
}

HeldVoiceoverFiles::~HeldVoiceoverFiles()
{
    HeldFiles& files = held();
    const QMutexLocker lock(&files.mutex);
    for (const QString& path : std::as_const(paths_)) {
        const auto at = files.paths.find(path);
        if (at != files.paths.end() && --*at == 0)
            files.paths.erase(at);
    }
    for (const int fd : std::as_const(folders_))
        fs_.close(fd); // the lock goes with the descriptor
}

void HeldVoiceoverFiles::hold(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    // Not under the mutex: a sweep holding the folder may be waiting for it.
    lockFolder(QFileInfo(clean).path());
    paths_.append(clean);
    HeldFiles& files = held();
    const QMutexLocker lock(&files.mutex);
    ++files.paths[clean];
}

bool HeldVoiceoverFiles::holdFolder(const QString& movie)
{
    return lockFolder(QDir::cleanPath(VoiceoverClip::audioFolder(movie)));
}

bool HeldVoiceoverFiles::lockFolder(const QString& folder)
{
    if (folders_.contains(folder))
        return true;
    int fd = -1;
    if (fs_.open(folder, O_RDONLY | O_DIRECTORY, fd) != 0)
        return false;
    // Waits out a sweep under way: it is short and never waits on us.
    if (fs_.flock(fd, LOCK_SH) != 0) {
        fs_.close(fd);
        return false;
    }
    folders_.insert(folder, fd);
    return true;
}

} // namespace vido
