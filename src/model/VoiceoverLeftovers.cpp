#include "model/VoiceoverLeftovers.h"

#include "model/EditingProject.h"
#include "platform/fs/FileSystem.h"
#include "voiceover/types/VoiceoverClip.h"

#include <QDir>
#include <QHash>
#include <QMutex>
#include <QSet>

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

void removeVoiceoverLeftovers(const QString& movie, const EditingProject& saved, FileSystem& fs)
{
    const QString folder = VoiceoverClip::audioFolder(movie);
    QStringList names;
    if (fs.list(folder, names) != 0)
        return;
    QSet<Uuid> named;
    for (const VoiceoverClip& clip : saved.voiceovers.value_or(QList<VoiceoverClip>()))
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
}

void HeldVoiceoverFiles::hold(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    paths_.append(clean);
    HeldFiles& files = held();
    const QMutexLocker lock(&files.mutex);
    ++files.paths[clean];
}

} // namespace vido
