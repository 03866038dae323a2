#include "looks/PresetLibrary.h"

#include "platform/fs/FileSystemError.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace vido {

namespace {

constexpr qsizetype cloudSuffixLength = 7; // ".icloud"

bool isPresetName(const QString& name) { return QFileInfo(name).suffix().toLower() == QStringLiteral("btpreset"); }

} // namespace

QList<PresetEntry> PresetLibrary::scanTeamFolder(const QString& folder, const std::optional<QString>& ownFolder,
                                                 const QList<PresetEntry>& previous, FileSystem& fs)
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
        PresetEntry entry{.location = path, .team = true};
        if (placeholder) {
            // Not on this computer yet: the download decides.
            entry.loading = true;
            entries.append(entry);
            continue;
        }
        FileSystem::Status status;
        if (fs.fileStatus(path, status) == 0) {
            if (status.modifiedSeconds)
                entry.stamp = *status.modifiedSeconds * 1000000000 + status.modifiedNanoseconds;
            entry.bytes = status.size;
        }
        const PresetEntry* before = previousByLocation.value(path);
        if (before && before->preset && entry.stamp && before->stamp == entry.stamp && before->bytes == entry.bytes) {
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

} // namespace vido
