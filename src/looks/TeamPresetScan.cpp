#include "looks/PresetLibrary.h"

#include "platform/fs/FileSystemError.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr qsizetype cloudSuffixLength = 7; // ".icloud"

bool isPresetName(const QString& name) { return QFileInfo(name).suffix().toLower() == QStringLiteral("btpreset"); }

// A team file whose content is not on this computer: its download error, or
// loading with the drive's share clamped to 0…1 (none when it tells none).
PresetEntry cloudEntry(const QString& path, const CloudFiles::State& state)
{
    PresetEntry entry{.location = path, .team = true};
    if (state.downloadError) {
        entry.problem = state.downloadError;
        return entry;
    }
    entry.loading = true;
    if (state.cloudItem && state.percentDownloaded) {
        const double share = *state.percentDownloaded / 100;
        entry.progress = std::isnan(share) ? 0.0 : std::clamp(share, 0.0, 1.0);
    }
    return entry;
}

} // namespace

QList<PresetEntry> PresetLibrary::scanTeamFolder(const QString& folder, const std::optional<QString>& ownFolder,
                                                 const QList<PresetEntry>& previous, FileSystem& fs,
                                                 CloudFiles& cloud)
{
    if (ownFolder) {
        QString own;
        QString team;
        if (fs.realPath(*ownFolder, own) == 0 && fs.realPath(folder, team) == 0 && own == team)
            return {};
    }
    QStringList names;
    throwIfFailed(fs.list(folder, names), "opendir", folder);
    QSet<QString> presetNames;
    for (const QString& name : names) {
        if (isPresetName(name))
            presetNames.insert(name);
    }
    QHash<QString, const PresetEntry*> previousByLocation;
    for (const PresetEntry& entry : previous) {
        if (!previousByLocation.contains(entry.location))
            previousByLocation.insert(entry.location, &entry);
    }

    QList<PresetEntry> entries;
    for (const QString& name : names) {
        const bool placeholder =
            name.startsWith(QLatin1Char('.')) && name.endsWith(PresetEntry::placeholderEnding, Qt::CaseInsensitive);
        if (placeholder) {
            // The real file stands for its placeholder.
            if (presetNames.contains(name.mid(1, name.size() - 1 - cloudSuffixLength)))
                continue;
        } else if (!isPresetName(name)) {
            continue;
        }
        const QString path = folder + QLatin1Char('/') + name;
        FileSystem::Kind kind = FileSystem::Kind::Missing;
        if (fs.kind(path, kind) != 0 || kind != FileSystem::Kind::File)
            continue;
        const std::optional<CloudFiles::State> cloudState = cloud.state(path);
        if (!cloudState)
            continue;
        if (placeholder || cloudState->notDownloaded) {
            entries.append(cloudEntry(path, *cloudState));
            continue;
        }
        PresetEntry entry{.location = path, .team = true};
        FileSystem::Status status;
        if (fs.fileStatus(path, status) == 0) {
            if (status.modifiedSeconds)
                entry.stamp = *status.modifiedSeconds * 1000000000 + status.modifiedNanoseconds;
            entry.bytes = status.size;
        }
        entry.identity = FileIdentity::of(path);
        const PresetEntry* before = previousByLocation.value(path);
        if (before && before->preset && entry.stamp && before->stamp == entry.stamp && before->bytes == entry.bytes
            && entry.identity && entry.identity->changed && before->identity == entry.identity) {
            entries.append(*before);
            continue;
        }
        try {
            entry.preset = LookPreset::read(path, fs);
        } catch (const Error& error) {
            entry.problem = error.message();
        }
        entries.append(entry);
    }
    return entries;
}

std::optional<LookPreset> PresetLibrary::downloadTeamPreset(const QString& location, FileSystem& fs, CloudFiles& cloud)
{
    const std::optional<CloudFiles::State> state = cloud.state(location);
    // Drives differ in how they write the placeholder's ending.
    const bool placeholder = QFileInfo(location).suffix().compare(QStringLiteral("icloud"), Qt::CaseInsensitive) == 0;
    if (!placeholder && (!state || !state->cloudItem))
        return LookPreset::read(location, fs);
    if (state && state->downloading)
        return std::nullopt;
    cloud.startDownloading(location);
    return std::nullopt;
}

} // namespace vido
