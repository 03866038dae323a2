#include "recording/TakeRecoverer.h"

#include "model/ProjectPackage.h"
#include "platform/fs/FileMoves.h"
#include "platform/media/MediaProber.h"
#include "recording/TakeAssembly.h"
#include "recording/TakeProject.h"
#include "store/ProjectLocations.h"
#include "store/ProjectSave.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace vido {

namespace {

// ".part-<UUID>.mp4" → the UUID.
std::optional<Uuid> partToken(const QString& part)
{
    return Uuid::fromString(QStringView(QFileInfo(part).completeBaseName()).mid(6));
}

struct Candidate {
    QString part;
    std::optional<TakeRecovery::Entry> entry;
};

// What a kill during the join or the levelling leaves in the package: the
// join's ".take-<UUID>.mp4" and the levelling's ".BRISKTALLOW-<UUID>" folder.
void removeLeftovers(const QString& take, FileSystem& fs)
{
    QStringList names;
    if (fs.list(take, names) != 0)
        return;
    for (const QString& name : std::as_const(names)) {
        const QString path = take + u'/' + name;
        FileSystem::Kind kind = FileSystem::Kind::Missing;
        if (fs.kind(path, kind) != 0)
            continue;
        const QStringView view(name);
        if (kind == FileSystem::Kind::File && name.startsWith(QLatin1String(".take-")) && name.endsWith(QLatin1String(".mp4"))
            && Uuid::fromString(view.mid(6, view.size() - 10)))
            fs.unlink(path);
        else if (kind == FileSystem::Kind::Directory && name.startsWith(QLatin1String(".BRISKTALLOW-"))
                 && Uuid::fromString(view.mid(13)))
            removeFolderQuietly(fs, path);
    }
}

} // namespace

bool TakeRecoverer::frameless(const QString& part) const
{
    try {
        const media::MediaInfo info = prober_.probe(part);
        const auto video = info.track(media::TrackKind::video);
        return video && !(video->duration > 0);
    } catch (const Error&) {
        // Killed before the header was written.
        return QFileInfo(part).size() == 0;
    }
}

bool TakeRecoverer::exists(const QString& path) const
{
    FileSystem::Kind kind = FileSystem::Kind::Missing;
    return fs_.kind(path, kind) == 0 && kind != FileSystem::Kind::Missing;
}

bool TakeRecoverer::interrupted(const QString& package) const
{
    const QString movie = ProjectPackage::recordingURLInPackage(package);
    return exists(movie) ? exists(package + u'/' + TakeRecovery::fileName) && !exists(ProjectMetadata::projectFileURL(movie, fs_))
                         : !TakeRecovery::segmentFiles(package, fs_).isEmpty();
}

QStringList TakeRecoverer::interruptedTakes(const QString& folder, const std::optional<QString>& excluding) const
{
    QStringList names;
    if (fs_.list(folder, names) != 0)
        return {};
    const QString excluded = excluding ? QDir::cleanPath(QFileInfo(*excluding).absoluteFilePath()) : QString();
    QStringList found;
    for (const QString& name : std::as_const(names)) {
        if (name.startsWith(u'.') || QFileInfo(name).suffix().toLower() != QLatin1String("btlive"))
            continue;
        const QString package = folder + u'/' + name;
        if (excluding && QDir::cleanPath(QFileInfo(package).absoluteFilePath()) == excluded)
            continue;
        FileSystem::Kind kind = FileSystem::Kind::Missing;
        if (fs_.kind(package, kind) != 0 || kind != FileSystem::Kind::Directory)
            continue;
        if (interrupted(package))
            found.append(package);
    }
    std::sort(found.begin(), found.end(),
              [](const QString& a, const QString& b) { return QFileInfo(a).fileName() > QFileInfo(b).fileName(); });
    return found;
}

QCoro::Task<LibraryTakeRecovery::Recovered> TakeRecoverer::recover(QString take)
{
    // A stale list may name a take saved since: its project and pointer
    // track must stay as they are.
    if (!interrupted(take))
        throw TakeRecovery::NotInterrupted();
    const QString movie = ProjectPackage::recordingURLInPackage(take);
    const bool hadMovie = exists(movie);
    removeLeftovers(take, fs_);

    std::optional<TakeRecovery> record;
    QByteArray recordText;
    if (fs_.readFile(take + u'/' + TakeRecovery::fileName, TakeRecovery::fileLimit, recordText) == 0) {
        try {
            record = TakeRecovery::decoded(recordText);
        } catch (const Error&) {
            // A damaged record counts as none.
        }
    }

    const QStringList parts = TakeRecovery::segmentFiles(take, fs_);
    QList<Candidate> candidates;
    if (record) {
        QHash<Uuid, QString> byToken;
        for (const QString& part : parts)
            if (const auto token = partToken(part))
                byToken.insert(*token, part);
        for (const TakeRecovery::Entry& entry : std::as_const(record->entries))
            if (const auto part = byToken.constFind(entry.token); part != byToken.cend())
                candidates.append({*part, entry});
    } else {
        for (const QString& part : parts)
            candidates.append({part, std::nullopt});
    }

    const auto playable = [this](const QString& path) -> std::optional<MediaTime> {
        try {
            return TakeRecovery::playableDuration(path, prober_);
        } catch (const Error&) {
            return std::nullopt;
        }
    };
    QList<TakeSegment> segments;
    int removed = 0;
    for (const Candidate& candidate : std::as_const(candidates)) {
        const std::optional<MediaTime> duration = playable(candidate.part);
        if (!duration) {
            // Nothing in it can ever be recovered: gone, it no longer keeps
            // the take on the list.
            if (frameless(candidate.part) && fs_.unlink(candidate.part) == 0)
                ++removed;
            continue;
        }
        TakeSegment segment;
        segment.screen = candidate.part;
        segment.duration = *duration;
        if (const auto& entry = candidate.entry) {
            segment.clicks = entry->clicks;
            segment.pointer = entry->pointer;
            segment.input = entry->input;
            segment.cameraOffset = entry->cameraOffset.value_or(0);
            if (entry->cameraOffset) {
                const QString camera = take + QStringLiteral("/camera-") + entry->token.toString() + QStringLiteral(".mov");
                if (TakeRecovery::isPlainFile(camera, fs_) && playable(camera))
                    segment.cameraFile = camera;
            }
        }
        segments.append(segment);
    }

    if (hadMovie) {
        TakeRecovery::playableDuration(movie, prober_);
    } else if (segments.isEmpty()) {
        if (removed == 0)
            throw TakeRecovery::Failure();
        // Only empty parts: the take is gone, and with it its package when
        // nothing else is in it.
        if (TakeRecovery::segmentFiles(take, fs_).isEmpty()) {
            try {
                TakeRecovery::remove(take, fs_);
            } catch (const Error&) {
            }
            fs_.rmdir(take);
        }
        throw TakeRecovery::EmptyPartsRemoved();
    }

    const TakeTimeline timeline = TakeAssembly::timeline(segments);
    const EditingProject project = TakeProject::fromRecovery(timeline, record, StepDocument::preferredLanguage());
    ProjectMetadata::save(project, movie, fs_);
    if (!hadMovie) {
        QCoro::Task<> joining = TakeAssembly::join(segments, movie, fs_);
        co_await joining;
    }

    for (const TakeSegment& segment : std::as_const(segments))
        fs_.unlink(segment.screen);
    try {
        TakeRecovery::remove(take, fs_);
    } catch (const Error&) {
    }
    co_return Recovered{movie, int(parts.size() - segments.size())};
}

} // namespace vido
