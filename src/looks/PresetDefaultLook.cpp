#include "looks/PresetLibrary.h"

#include "model/EditingProject.h"
#include "platform/fs/FileSystemError.h"
#include "platform/fs/FileWriting.h"
#include "platform/settings/SettingsStore.h"

#include <cerrno>

namespace vido {

namespace {

const QString defaultFileName = QStringLiteral("/default.btpreset");

} // namespace

void PresetLibrary::setDefaultPreset(std::optional<LookPreset> look)
{
    defaultPreset_ = std::move(look);
    emit defaultPresetChanged();
}

void PresetLibrary::setDefaultAreas(LookPreset::Areas areas)
{
    defaultAreas_ = std::move(areas);
    emit defaultAreasChanged();
}

void PresetLibrary::loadDefaultLook()
{
    const QString path = supportFolder() + defaultFileName;
    FileSystem::Kind kind = FileSystem::Kind::Missing;
    if (fs_.kind(path, kind) != 0 || kind == FileSystem::Kind::Missing)
        return;
    setDefaultPreset(LookPreset::read(path, fs_));
    LookPreset::Areas areas;
    for (const QString& raw : settings_.stringListValue(defaultAreasKey).value_or(QStringList())) {
        if (const auto area = enumFromRaw<LookPreset::Area>(raw.toStdString()))
            areas.insert(*area);
    }
    setDefaultAreas(areas);
}

void PresetLibrary::setDefaultLook(const std::optional<LookPreset>& look, const LookPreset::Areas& areas)
{
    const QString path = supportFolder() + defaultFileName;
    if (look) {
        ProjectMetadata::writeFileAtomically(path, look->encoded(), fs_);
    } else {
        const int removed = fs_.unlink(path);
        if (removed != ENOENT)
            throwIfFailed(removed, "unlink", path);
    }
    settings_.setBool(customDefaultKey, true);
    QStringList raw;
    for (const LookPreset::Area area : areas) // a std::set: ascending, as the raw names are
        raw.append(QString::fromUtf8(rawValue(area)));
    raw.sort();
    settings_.setStringList(defaultAreasKey, raw);
    setDefaultPreset(look);
    setDefaultAreas(areas);
}

void PresetLibrary::followNewerDefault()
{
    if (!defaultPreset_)
        return;
    const auto row = std::find_if(entries_.cbegin(), entries_.cend(), [this](const PresetEntry& entry) {
        return entry.preset && entry.preset->id == defaultPreset_->id;
    });
    if (row == entries_.cend() || row->preset->version <= defaultPreset_->version)
        return;
    LookPreset::Areas kept;
    const LookPreset::Areas carried = row->preset->includedAreas();
    for (const LookPreset::Area area : defaultAreas_) {
        if (carried.contains(area))
            kept.insert(area);
    }
    try {
        setDefaultLook(*row->preset, kept);
    } catch (const Error& error) {
        setProblem(error.message());
    }
}

void PresetLibrary::applyDefaultLook(EditingProject& project) const
{
    std::optional<VideoFraming::Device> device;
    if (project.framing && project.framing->device)
        device = project.framing->device;
    if (!defaultPreset_)
        return;
    defaultPreset_->apply(project, defaultAreas_, true);
    // Only the sample itself keeps a device recording's frame in 16:9; a
    // later version under its id is the user's own look.
    const bool sample = defaultPreset_->id == LookPreset::sampleId && defaultPreset_->version == 1;
    if (sample && device && project.framing) {
        project.framing->device = device;
        project.framing->aspect = VideoFraming::Aspect::wide;
    }
}

void PresetLibrary::startAndApplyDefaultLook(EditingProject& project)
{
    startIfNeeded();
    applyDefaultLook(project);
}

} // namespace vido
