#include "looks/PresetLibrary.h"

#include "base/Graphemes.h"
#include "platform/fs/ApplicationSupportFolder.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/FileWriting.h"
#include "platform/fs/FolderWatcher.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vido {

PresetLibrary::PresetLibrary(SettingsStore& settings, QString sampleLocation, FileSystem& fs, CloudFiles& cloud,
                             QObject* parent)
    : QObject(parent)
    , settings_(settings)
    , fs_(fs)
    , cloud_(cloud)
    , sampleLocation_(std::move(sampleLocation))
{
}

PresetLibrary::~PresetLibrary() = default;

void PresetLibrary::setProblem(std::optional<QString> problem)
{
    problem_ = std::move(problem);
    emit problemChanged();
}

void PresetLibrary::startIfNeeded()
{
    if (started_)
        return;
    started_ = true;
    try {
        personal_ = loadPersonal();
        if (!settings_.boolValue(migratedKey).value_or(false))
            migrateBrandPresets();
        loadDefaultLook();
    } catch (const Error& error) {
        setProblem(error.message());
    }
    if (!defaultPreset_ && !settings_.boolValue(customDefaultKey).value_or(false)) {
        setDefaultPreset(LookPreset::sample());
        setDefaultAreas({LookPreset::Area::image});
    }
    publishEntries();
    reconnectTeamFolder();
}

QString PresetLibrary::supportFolder() const
{
    const QString folder = applicationSupportFolder();
    ProjectMetadata::makeFolders(folder, fs_);
    return folder;
}

QString PresetLibrary::presetsFolder() const { return supportFolder() + QStringLiteral("/presets"); }

QList<PresetEntry> PresetLibrary::loadPersonal() const
{
    QString folder;
    try {
        folder = presetsFolder();
    } catch (const Error&) {
        return {};
    }
    FileSystem::Kind kind = FileSystem::Kind::Missing;
    if (fs_.kind(folder, kind) != 0 || kind == FileSystem::Kind::Missing)
        return {};
    QStringList names;
    throwIfFailed(fs_.list(folder, names), "opendir", folder);
    QList<PresetEntry> rows;
    for (const QString& name : names) {
        if (name.startsWith(QLatin1Char('.')) || QFileInfo(name).suffix().toLower() != QStringLiteral("btpreset"))
            continue;
        PresetEntry row{.location = folder + QLatin1Char('/') + name};
        try {
            row.preset = LookPreset::read(row.location, fs_);
        } catch (const Error& error) {
            row.problem = error.message();
        }
        rows.append(row);
    }
    return rows;
}

LookPreset PresetLibrary::save(const LookPreset& look)
{
    for (const PresetEntry& row : personal_) {
        if (row.preset && row.preset->id == look.id) {
            if (row.preset->version >= look.version)
                return *row.preset;
            break;
        }
    }
    const QString folder = presetsFolder();
    const QString target = folder + QLatin1Char('/') + look.id.toString() + QStringLiteral(".btpreset");
    ProjectMetadata::makeFolders(folder, fs_);
    const QByteArray bytes = look.encoded();
    const LookPreset stored = LookPreset::decode(bytes);
    ProjectMetadata::writeFileAtomically(target, bytes, fs_);
    personal_.removeIf([&look](const PresetEntry& row) { return row.preset && row.preset->id == look.id; });
    personal_.append(PresetEntry{.location = target, .preset = stored});
    publishEntries();
    return stored;
}

LookPreset PresetLibrary::duplicate(const LookPreset& look)
{
    LookPreset copy = look;
    copy.id = Uuid::create();
    copy.version = 1;
    const QString suffix = QCoreApplication::translate("PresetLibrary", " (Kopie)");
    copy.name = firstGraphemes(look.name, std::max<qsizetype>(1, 120 - graphemeCount(suffix))) + suffix;
    return save(copy);
}

void PresetLibrary::publishEntries()
{
    QList<PresetEntry> rows = personal_;
    rows.append(team_);
    rows.append(PresetEntry{.location = sampleLocation_, .preset = LookPreset::sample()});
    QList<PresetEntry> merged = mergeEntries(rows);
    if (merged != entries_) {
        entries_ = std::move(merged);
        emit entriesChanged();
    }
    followNewerDefault();
}

} // namespace vido

#include "moc_PresetLibrary.cpp"
