#include "recording/TakeRecoverer.h"

#include "model/ProjectPackage.h"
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

} // namespace

bool TakeRecoverer::exists(const QString& path) const
{
    FileSystem::Kind kind = FileSystem::Kind::Missing;
    return fs_.kind(path, kind) == 0 && kind != FileSystem::Kind::Missing;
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
        const QString movie = ProjectPackage::recordingURLInPackage(package);
        const bool interrupted =
            exists(movie) ? exists(package + u'/' + TakeRecovery::fileName) && !exists(ProjectMetadata::projectFileURL(movie, fs_))
                          : !TakeRecovery::segmentFiles(package, fs_).isEmpty();
        if (interrupted)
            found.append(package);
    }
    std::sort(found.begin(), found.end(),
              [](const QString& a, const QString& b) { return QFileInfo(a).fileName() > QFileInfo(b).fileName(); });
    return found;
}

QCoro::Task<LibraryTakeRecovery::Recovered> TakeRecoverer::recover(QString take)
{
    const QString movie = ProjectPackage::recordingURLInPackage(take);
    const bool hadMovie = exists(movie);

    std::optional<TakeRecovery> record;
    QByteArray recordText;
    if (fs_.readFile(take + u'/' + TakeRecovery::fileName, recordText) == 0) {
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
    for (const Candidate& candidate : std::as_const(candidates)) {
        const std::optional<MediaTime> duration = playable(candidate.part);
        if (!duration)
            continue;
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

    if (hadMovie)
        TakeRecovery::playableDuration(movie, prober_);
    else if (segments.isEmpty())
        throw TakeRecovery::Failure();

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
