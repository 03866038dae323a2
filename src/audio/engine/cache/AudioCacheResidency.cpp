#include "audio/engine/cache/AudioCacheResidency.h"

#include "audio/engine/cache/AudioRenderCache.h"
#include "base/Background.h"
#include "base/Uuid.h"
#include "composition/Composition.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cctype>
#include <mutex>

namespace vido::AudioCacheResidency {

namespace {

struct State {
    std::mutex mutex;
    QHash<QString, int64_t> leaseCounts;
    QSet<QString> closedFolders;
    QHash<QString, QHash<QString, QString>> pinned;
    QSet<QString> temporaryFiles;
    QHash<QString, QDateTime> accessTimes;
    QSet<QString> scratchFiles;
};

State& state()
{
    static State* s = new State;
    return *s;
}

QString folderOf(const QString& file)
{
    return file.left(file.lastIndexOf(QLatin1Char('/')));
}

struct Generation {
    QString url;
    QString key;
    QDateTime accessed;
    int64_t bytes = 0;
};

bool isHex(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return std::isxdigit(c.unicode()) && c.unicode() < 128; });
}

// The cache file a sidecar belongs to, or none for other names.
std::optional<QString> ownerOfSidecar(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix == QLatin1String("wave"))
        return path.left(path.size() - 4) + QStringLiteral("caf");
    static const QStringList others = {QStringLiteral("edits"), QStringLiteral("dry"), QStringLiteral("spectrum-v1"),
                                       QStringLiteral("level-limit")};
    if (others.contains(suffix))
        return path.left(path.size() - suffix.size() - 1);
    return std::nullopt;
}

// Under the lock.
void trim(State& s, const QString& folder, bool purge)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    int64_t total = 0;
    QList<Generation> generations;
    QSet<QString> found;
    for (const QFileInfo& entry : entries) {
        if (entry.suffix() != QLatin1String("caf") || !entry.fileName().endsWith(QLatin1String(".caf")))
            continue;
        const QString url = folder + QLatin1Char('/') + entry.fileName();
        const QString name = entry.fileName().chopped(4);
        if (name.startsWith(QLatin1Char('.')) && Uuid::fromString(name.mid(1))) {
            if (s.scratchFiles.contains(url))
                total += entry.size();
            else
                QFile::remove(url);
            continue;
        }
        if (name.size() < 66 || name.at(name.size() - 65) != QLatin1Char('-') || !isHex(QStringView(name).right(64)))
            continue;
        Generation g;
        g.url = url;
        g.key = name.chopped(65);
        g.bytes = entry.size();
        for (const QString& sidecar : sidecars(url)) {
            const QFileInfo info(sidecar);
            if (info.exists())
                g.bytes += info.size();
        }
        g.accessed = s.accessTimes.value(url, entry.lastModified());
        if (!g.accessed.isValid())
            g.accessed = QDateTime::fromMSecsSinceEpoch(std::numeric_limits<qint64>::min() / 2);
        generations.push_back(g);
        found.insert(url);
    }
    QHash<QString, const Generation*> newest;
    for (const Generation& g : generations) {
        if (s.temporaryFiles.contains(g.url))
            continue;
        const Generation*& best = newest[g.key];
        if (!best || g.accessed > best->accessed)
            best = &g;
    }
    for (const Generation& g : generations)
        total += g.bytes;

    const auto remove = [&](const Generation& g) {
        if (!QFile::remove(g.url))
            return;
        total -= g.bytes;
        for (const QString& sidecar : sidecars(g.url))
            QFile::remove(sidecar);
        s.temporaryFiles.remove(g.url);
        s.accessTimes.remove(g.url);
        auto pins = s.pinned.find(folder);
        if (pins != s.pinned.end() && pins->value(g.key) == g.url)
            pins->remove(g.key);
    };
    QList<Generation> candidates;
    for (const Generation& g : generations) {
        if (s.leaseCounts.contains(g.url))
            continue;
        QString keep = s.pinned.value(folder).value(g.key);
        if (keep.isEmpty() && newest.value(g.key))
            keep = newest.value(g.key)->url;
        if (purge || s.temporaryFiles.contains(g.url) || g.url != keep)
            remove(g);
        else
            candidates.push_back(g);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Generation& a, const Generation& b) { return a.accessed < b.accessed; });
    for (const Generation& g : candidates) {
        if (total <= limit)
            break;
        remove(g);
    }
    if (!purge)
        return;
    s.pinned.remove(folder);
    const bool leased = std::any_of(s.leaseCounts.keyBegin(), s.leaseCounts.keyEnd(),
                                    [&](const QString& url) { return folderOf(url) == folder; });
    if (!leased)
        s.closedFolders.remove(folder);
    for (const QFileInfo& entry : entries) {
        const QString url = folder + QLatin1Char('/') + entry.fileName();
        const auto owner = ownerOfSidecar(url);
        if (owner && !found.contains(*owner) && !s.leaseCounts.contains(*owner))
            QFile::remove(url);
    }
}

void release(const QString& url)
{
    State& s = state();
    const std::lock_guard lock(s.mutex);
    const int64_t left = s.leaseCounts.value(url, 1) - 1;
    if (left > 0) {
        s.leaseCounts[url] = left;
        return;
    }
    s.leaseCounts.remove(url);
    if (!QFileInfo::exists(url)) {
        s.temporaryFiles.remove(url);
        s.accessTimes.remove(url);
    }
    const QString folder = folderOf(url);
    trim(s, folder, s.closedFolders.contains(folder));
}

} // namespace

Lease::Lease(const QString& url, const QString& key, bool temporary)
    : url(AudioRenderCache::canonicalFile(url))
    , key(key)
    , temporary(temporary)
{
    State& s = state();
    const std::lock_guard lock(s.mutex);
    s.leaseCounts[this->url] += 1;
    if (temporary)
        s.temporaryFiles.insert(this->url);
}

Lease::~Lease()
{
    startInBackground([url = url] { release(url); }, BackgroundPriority::utility);
}

void touch(const Lease& lease)
{
    State& s = state();
    const std::lock_guard lock(s.mutex);
    const QString folder = folderOf(lease.url);
    const bool closed = s.closedFolders.contains(folder);
    if (!closed && !lease.temporary)
        s.pinned[folder][lease.key] = lease.url;
    s.accessTimes[lease.url] = QDateTime::currentDateTimeUtc();
    if (lease.temporary)
        s.temporaryFiles.insert(lease.url);
    trim(s, folder, closed);
}

void attachLease(const LeasePtr& lease, const MediaAsset& asset)
{
    asset.leases->attach(lease);
}

void shareLeases(const MediaAsset& from, const MediaAsset& to)
{
    if (from.leases == to.leases)
        return;
    for (auto& lease : from.leases->list())
        to.leases->attach(std::move(lease));
}

void openFolder(const QString& movie)
{
    const QString folder = AudioRenderCache::canonicalFolder(AudioRenderCache::folderURL(movie));
    State& s = state();
    const std::lock_guard lock(s.mutex);
    s.closedFolders.remove(folder);
}

void closeFolder(const QString& movie)
{
    const QString folder = AudioRenderCache::canonicalFolder(AudioRenderCache::folderURL(movie));
    {
        State& s = state();
        const std::lock_guard lock(s.mutex);
        s.closedFolders.insert(folder);
    }
    startInBackground(
        [folder] {
            State& s = state();
            const std::lock_guard lock(s.mutex);
            if (s.closedFolders.contains(folder))
                trim(s, folder, true);
        },
        BackgroundPriority::utility);
}

QString scratchFile(const QString& folder)
{
    const QString url = AudioRenderCache::canonicalFolder(folder) + QStringLiteral("/.")
                        + Uuid::create().toString().toUpper() + QStringLiteral(".caf");
    State& s = state();
    const std::lock_guard lock(s.mutex);
    s.scratchFiles.insert(url);
    return url;
}

void discardScratch(const QString& url)
{
    QFile::remove(url);
    State& s = state();
    const std::lock_guard lock(s.mutex);
    s.scratchFiles.remove(url);
}

QStringList sidecars(const QString& file)
{
    const QString wave = file.endsWith(QLatin1String(".caf")) ? file.chopped(3) + QStringLiteral("wave")
                                                               : file + QStringLiteral(".wave");
    return {AudioRenderCache::levelLimitURL(file), AudioRenderCache::editsURL(file), file + QStringLiteral(".spectrum-v1"),
            AudioRenderCache::dryURL(file), wave};
}

void waitForBackgroundWork()
{
    backgroundPool(BackgroundPriority::utility).waitForDone();
}

} // namespace vido::AudioCacheResidency
