#include "looks/PresetEntry.h"

#include <QCollator>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <tuple>
#include <vector>

namespace vido {

namespace {

const QCollator& nameCollator()
{
    static const QCollator collator = [] {
        QCollator made{QLocale(QLocale::German, QLocale::Germany)};
        made.setNumericMode(true);
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    return collator;
}

// Pictures are megabytes, and a rescan's reused rows share them: shared
// bytes are equal without reading them.
bool samePicture(const std::optional<QByteArray>& a, const std::optional<QByteArray>& b)
{
    if (!a || !b)
        return a.has_value() == b.has_value();
    return (a->constData() == b->constData() && a->size() == b->size()) || *a == *b;
}

bool sameLook(const std::optional<LookPreset>& a, const std::optional<LookPreset>& b)
{
    if (!a || !b)
        return a.has_value() == b.has_value();
    if (!a->image || !b->image)
        return *a == *b;
    if (!samePicture(a->image->image, b->image->image) || !samePicture(a->image->logo, b->image->logo))
        return false;
    LookPreset left = *a;
    LookPreset right = *b;
    left.image->image.reset();
    left.image->logo.reset();
    right.image->image.reset();
    right.image->logo.reset();
    return left == right;
}

} // namespace

bool PresetEntry::operator==(const PresetEntry& other) const
{
    const auto shown = [](const PresetEntry& e) {
        return std::tie(e.location, e.team, e.loading, e.progress, e.problem, e.stamp, e.bytes);
    };
    return shown(*this) == shown(other) && sameLook(preset, other.preset);
}

QString PresetEntry::displayName() const
{
    const QString file = QFileInfo(location).fileName();
    // Placeholders are matched in any case: cloud drives differ in how they write it.
    if (file.startsWith(QLatin1Char('.')) && file.endsWith(PresetEntry::placeholderEnding, Qt::CaseInsensitive))
        return file.mid(1, std::max<qsizetype>(0, file.size() - 1 - PresetEntry::placeholderEnding.size()));
    if (preset)
        return preset->name;
    return QFileInfo(file).completeBaseName();
}

bool PresetEntry::displayOrder(const PresetEntry& a, const PresetEntry& b)
{
    const int names = nameCollator().compare(a.displayName(), b.displayName());
    if (names != 0)
        return names < 0;
    return a.location < b.location;
}

QList<PresetEntry> mergeEntries(const QList<PresetEntry>& entries)
{
    QList<PresetEntry> merged;
    QHash<Uuid, qsizetype> byId;
    QList<PresetEntry> withoutLook;
    for (const PresetEntry& entry : entries) {
        if (!entry.preset) {
            withoutLook.append(entry);
            continue;
        }
        const auto found = byId.constFind(entry.preset->id);
        if (found == byId.cend()) {
            byId.insert(entry.preset->id, merged.size());
            merged.append(entry);
            continue;
        }
        PresetEntry& stored = merged[*found];
        const int64_t newer = entry.preset->version;
        const int64_t older = stored.preset->version;
        if (newer > older || (newer == older && stored.team && !entry.team))
            stored = entry;
    }
    merged.append(withoutLook);
    // Sort keys made once per row: collating names afresh in every comparison
    // dominated publishing a thousand rows.
    struct Keyed {
        QCollatorSortKey name;
        const PresetEntry* entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(static_cast<size_t>(merged.size()));
    for (const PresetEntry& entry : merged)
        keyed.push_back({nameCollator().sortKey(entry.displayName()), &entry});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        const int names = a.name.compare(b.name);
        return names != 0 ? names < 0 : a.entry->location < b.entry->location;
    });
    QList<PresetEntry> ordered;
    ordered.reserve(merged.size());
    for (const Keyed& row : keyed)
        ordered.append(*row.entry);
    return ordered;
}

} // namespace vido
