#include "looks/PresetLibrary.h"

#include "base/Background.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/FolderWatcher.h"
#include "platform/settings/SettingsStore.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cerrno>

namespace vido {

namespace {

constexpr int monitorIntervalMs = 2000;

} // namespace

void PresetLibrary::storeTeamFolderBookmark(const QString& folder)
{
    const auto identity = FolderIdentity::of(folder);
    if (!identity)
        throw FileSystemError(ENOENT, QStringLiteral("stat"), folder);
    settings_.setValue(bookmarkKey, QJsonObject{{QStringLiteral("path"), folder},
                                                {QStringLiteral("device"), QString::number(identity->device)},
                                                {QStringLiteral("inode"), QString::number(identity->inode)}});
}

void PresetLibrary::connectTeamFolder(const QString& folder)
{
    try {
        storeTeamFolderBookmark(folder);
    } catch (const Error& error) {
        setProblem(error.message());
        return;
    }
    setTeamFolder(folder);
}

void PresetLibrary::reconnectTeamFolder()
{
    const std::optional<QJsonObject> bookmark = settings_.objectValue(bookmarkKey);
    if (!bookmark)
        return;
    const QString folder = bookmark->value(QStringLiteral("path")).toString();
    const auto identity = FolderIdentity::of(folder);
    if (folder.isEmpty() || !identity) {
        // The bookmark stays: a share may be mounted again later.
        setProblem(QCoreApplication::translate("PresetLibrary", "Der Team-Preset-Ordner „")
                   + folder + QCoreApplication::translate("PresetLibrary", "“ ist nicht erreichbar."));
        return;
    }
    setTeamFolder(folder);
    const bool stale = bookmark->value(QStringLiteral("device")).toString() != QString::number(identity->device)
        || bookmark->value(QStringLiteral("inode")).toString() != QString::number(identity->inode);
    if (stale) {
        try {
            storeTeamFolderBookmark(folder);
        } catch (const Error& error) {
            setProblem(error.message());
        }
    }
}

void PresetLibrary::setTeamFolder(const std::optional<QString>& folder)
{
    watcher_.reset();
    delete monitor_;
    monitor_ = nullptr;
    ++teamGeneration_;
    refreshing_ = false;
    downloads_.clear();
    changedDownloads_.clear();
    requestedDownloads_.clear();
    teamFolder_ = folder;
    emit teamFolderChanged();
    team_.clear();
    publishEntries();
    if (!folder) {
        settings_.remove(bookmarkKey);
        return;
    }
    watchTeamFolder();
    refreshTeam();
    monitor_ = new QTimer(this);
    monitor_->setTimerType(Qt::PreciseTimer);
    monitor_->setInterval(monitorIntervalMs);
    connect(monitor_, &QTimer::timeout, this, &PresetLibrary::monitorTick);
    monitor_->start();
}

void PresetLibrary::watchTeamFolder()
{
    if (!watching_ || !teamFolder_)
        return;
    watcher_ = std::make_unique<FolderWatcher>(*teamFolder_);
    connect(watcher_.get(), &FolderWatcher::changed, this, &PresetLibrary::refreshTeam);
}

void PresetLibrary::monitorTick()
{
    if (!teamFolder_)
        return;
    if (watching_ && (!watcher_ || !watcher_->watching()))
        watchTeamFolder();
    refreshTeam();
}

void PresetLibrary::refreshTeam()
{
    if (refreshing_ || !teamFolder_)
        return;
    refreshing_ = true;
    [](QPointer<PresetLibrary> library, QString folder, QList<PresetEntry> previous, quint64 generation,
       FileSystem& fs, CloudFiles& cloud) -> QCoro::Task<> {
        std::optional<QString> own;
        try {
            own = library->supportFolder() + QStringLiteral("/presets");
        } catch (const Error&) {
        }
        const auto work = [folder, own, previous, &fs, &cloud] {
            return scanTeamFolder(folder, own, previous, fs, cloud);
        };
        std::optional<QList<PresetEntry>> scanned;
        std::optional<QString> failure;
        try {
            scanned = co_await inBackground(work, BackgroundPriority::utility);
        } catch (const Error& error) {
            failure = error.message();
        }
        // A disconnect or another folder meanwhile drops this scan.
        if (!library || library->teamGeneration_ != generation || library->teamFolder_ != folder)
            co_return;
        library->refreshing_ = false;
        if (failure) {
            library->listingProblem_ = failure;
            library->setProblem(failure);
        } else
            library->applyTeamScan(std::move(*scanned));
    }(this, *teamFolder_, team_, teamGeneration_, fs_, cloud_);
}

void PresetLibrary::applyTeamScan(QList<PresetEntry> scanned)
{
    // A good scan clears the problem a failed listing left.
    if (listingProblem_ && problem_ == listingProblem_)
        setProblem(std::nullopt);
    listingProblem_.reset();
    QSet<QString> loading;
    QStringList inOrder;
    for (const PresetEntry& entry : scanned)
        if (entry.loading) {
            loading.insert(entry.location);
            inOrder.append(entry.location);
        }
    for (PresetEntry& entry : scanned)
        entry = keepDownloadProblem(std::move(entry));
    team_ = std::move(scanned);
    publishEntries();
    // A location leaves the requested ones once its content is here or it is gone.
    requestedDownloads_.intersect(loading);
    // Asked when its turn comes: a download that ends at once finishes within
    // startDownload, and the scan it starts may start the rest meanwhile.
    for (const QString& location : inOrder)
        if (!downloads_.contains(location) && !changedDownloads_.contains(location)
            && !requestedDownloads_.contains(location))
            startDownload(location);
}

PresetEntry PresetLibrary::keepDownloadProblem(PresetEntry scanned) const
{
    if (!scanned.loading || !changedDownloads_.contains(scanned.location))
        return scanned;
    for (const PresetEntry& entry : team_) {
        if (entry.location == scanned.location) {
            scanned.loading = false;
            scanned.progress.reset();
            scanned.problem = entry.problem;
            break;
        }
    }
    return scanned;
}

void PresetLibrary::startDownload(const QString& location)
{
    downloads_.insert(location);
    [](QPointer<PresetLibrary> library, QString location, QString folder, quint64 generation, FileSystem& fs,
       CloudFiles& cloud) -> QCoro::Task<> {
        std::optional<LookPreset> preset;
        std::optional<QString> failure;
        const auto work = [location, &fs, &cloud] { return downloadTeamPreset(location, fs, cloud); };
        try {
            preset = co_await inBackground(work, BackgroundPriority::utility);
        } catch (const Error& error) {
            failure = error.message();
        }
        // A disconnect or another folder meanwhile drops the outcome.
        if (!library || library->teamGeneration_ != generation || library->teamFolder_ != folder)
            co_return;
        library->finishDownload(location, std::move(preset), std::move(failure));
    }(this, location, *teamFolder_, teamGeneration_, fs_, cloud_);
}

void PresetLibrary::finishDownload(const QString& location, std::optional<LookPreset> preset,
                                   std::optional<QString> failure)
{
    downloads_.remove(location);
    const auto entry = std::find_if(team_.begin(), team_.end(),
                                    [&location](const PresetEntry& e) { return e.location == location; });
    if (failure && entry != team_.end()) {
        changedDownloads_.insert(location);
        entry->loading = false;
        entry->progress.reset();
        entry->problem = failure;
    } else if (preset && entry != team_.end()) {
        // No stamp: the next scan reads the file from the disk again.
        *entry = PresetEntry{.location = location, .preset = std::move(preset), .team = true};
    } else {
        requestedDownloads_.insert(location);
    }
    publishEntries();
    refreshTeam();
}

void PresetLibrary::retryTeamDownload(const QString& location)
{
    changedDownloads_.remove(location);
    requestedDownloads_.remove(location);
    refreshTeam();
}

} // namespace vido
