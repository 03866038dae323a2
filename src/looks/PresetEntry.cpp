#include "looks/PresetEntry.h"

#include <QCollator>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <tuple>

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

} // namespace

bool PresetEntry::operator==(const PresetEntry& other) const
{
    const auto shown = [](const PresetEntry& e) {
        return std::tie(e.location, e.preset, e.team, e.loading, e.progress, e.problem, e.stamp, e.bytes);
    };
    return shown(*this) == shown(other);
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
    std::stable_sort(merged.begin(), merged.end(), &PresetEntry::displayOrder);
    return merged;
}

} // namespace vido
