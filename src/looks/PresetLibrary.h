#pragma once

#include "looks/CloudFiles.h"
#include "looks/PresetEntry.h"
#include "platform/fs/FileSystem.h"

#include <QObject>
#include <QSet>
#include <memory>
#include <optional>

class QTimer;

namespace vido {

class FolderWatcher;
class SettingsStore;
struct EditingProject;

// Every look the user can apply: own looks (one file each in the support
// folder's "presets"), the team folder's looks and the sample "Nebula", as
// one merged list; the default look for new recordings; the one-time
// migration of brand presets. Lives on the main thread; file work of own
// looks is synchronous (a look is at most 15 MiB).
class PresetLibrary : public QObject {
    Q_OBJECT
public:
    static inline const QString bookmarkKey = QStringLiteral("teamPresetFolderBookmark");
    static inline const QString migratedKey = QStringLiteral("lookPresetsV1Migrated");
    static inline const QString customDefaultKey = QStringLiteral("customDefaultLookChoice");
    static inline const QString defaultAreasKey = QStringLiteral("defaultLookAreas");

    // `sampleLocation` names the sample row: a path no scan produces.
    PresetLibrary(SettingsStore& settings, QString sampleLocation, FileSystem& fs = FileSystem::real(),
                  CloudFiles& cloud = CloudFiles::none(), QObject* parent = nullptr);
    ~PresetLibrary() override;

    const QList<PresetEntry>& entries() const { return entries_; }
    const std::optional<QString>& teamFolder() const { return teamFolder_; }
    const std::optional<QString>& problem() const { return problem_; }
    void setProblem(std::optional<QString> problem);
    const std::optional<LookPreset>& defaultPreset() const { return defaultPreset_; }
    const LookPreset::Areas& defaultAreas() const { return defaultAreas_; }

    // The first call loads everything; later calls do nothing.
    void startIfNeeded();

    // The support folder, made if missing. Throws Error.
    QString supportFolder() const;
    // The own looks, unreadable files as rows with their problem. Throws
    // when the presets folder cannot be listed.
    QList<PresetEntry> loadPersonal() const;
    // Stores an own look unless the same or a newer version is stored;
    // returns the look as stored. Throws; a failure changes no file.
    LookPreset save(const LookPreset& look);
    // Stores a copy with a new id, version 1 and " (Kopie)" after the name.
    LookPreset duplicate(const LookPreset& look);
    // Rebuilds `entries` from own, team and sample rows; publishes only a change.
    void publishEntries();

    // Chooses the default look (or none) and its areas. Throws; a failure changes nothing.
    void setDefaultLook(const std::optional<LookPreset>& look, const LookPreset::Areas& areas);
    // Gives a new project the default look.
    void applyDefaultLook(EditingProject& project) const;
    // The same for a project made before anything needed the library: loads it first.
    void startAndApplyDefaultLook(EditingProject& project);

    // Remembers the folder and connects it; a failure goes to `problem`.
    void connectTeamFolder(const QString& folder);
    // Connects a team folder (watched, rescanned every 2 s) or, with none,
    // disconnects and forgets it. Team rows leave the list at once.
    void setTeamFolder(const std::optional<QString>& folder);
    // Starts a scan of the team folder unless one runs.
    void refreshTeam();
    // Forgets a failed or requested download and scans again: the scan
    // starts a new one for a file still not on this computer.
    void retryTeamDownload(const QString& location);
    // The 2-second tick: watches a reappeared folder again, then rescans.
    void monitorTick();
    // Without inotify only the tick finds changes (tests).
    void setFolderWatching(bool on) { watching_ = on; }
    bool refreshing() const { return refreshing_; }

    // The team rows of `folder` in listing order; rows of `previous` whose
    // file is unchanged are reused. Nothing when it is the own presets
    // folder. Throws FileSystemError when the folder cannot be listed.
    static QList<PresetEntry> scanTeamFolder(const QString& folder, const std::optional<QString>& ownFolder,
                                             const QList<PresetEntry>& previous,
                                             FileSystem& fs = FileSystem::real(),
                                             CloudFiles& cloud = CloudFiles::none());
    // A team file not on this computer: read when it is no cloud item (the
    // look), else asked for unless already coming (nothing: a later scan
    // finds it). Throws Error.
    static std::optional<LookPreset> downloadTeamPreset(const QString& location, FileSystem& fs, CloudFiles& cloud);

signals:
    void entriesChanged();
    void teamFolderChanged();
    void problemChanged();
    void defaultPresetChanged();
    void defaultAreasChanged();

private:
    QString presetsFolder() const;
    void loadDefaultLook();
    void migrateBrandPresets();
    void followNewerDefault();
    void setDefaultPreset(std::optional<LookPreset> look);
    void setDefaultAreas(LookPreset::Areas areas);
    void reconnectTeamFolder();
    void storeTeamFolderBookmark(const QString& folder);
    void applyTeamScan(QList<PresetEntry> scanned);
    PresetEntry keepDownloadProblem(PresetEntry scanned) const;
    void startDownload(const QString& location);
    void finishDownload(const QString& location, std::optional<LookPreset> preset, std::optional<QString> failure);
    void watchTeamFolder();

    SettingsStore& settings_;
    FileSystem& fs_;
    CloudFiles& cloud_;
    const QString sampleLocation_;
    QList<PresetEntry> entries_;
    std::optional<QString> teamFolder_;
    std::optional<QString> problem_;
    std::optional<LookPreset> defaultPreset_;
    LookPreset::Areas defaultAreas_;
    QList<PresetEntry> personal_;
    QList<PresetEntry> team_;
    bool started_ = false;

    std::unique_ptr<FolderWatcher> watcher_;
    QTimer* monitor_ = nullptr;
    bool watching_ = true;
    bool refreshing_ = false;
    // Raised by every connect and disconnect: older scans are dropped.
    quint64 teamGeneration_ = 0;
    // Locations with a running download; whose download failed (not tried
    // again until a retry); whose download was asked for and has not arrived.
    QSet<QString> downloads_;
    QSet<QString> changedDownloads_;
    QSet<QString> requestedDownloads_;
    std::optional<QString> listingProblem_;
};

} // namespace vido
