#pragma once

#include "looks/LookPreset.h"
#include "platform/fs/FileIdentity.h"

#include <QList>
#include <QString>
#include <optional>

namespace vido {

// One row of the preset library: an own look, a team look or the sample.
struct PresetEntry {
    // The hidden stand-in ".X.btpreset.icloud" of a cloud file not on this computer.
    static inline const QString placeholderEnding = QStringLiteral(".btpreset.icloud");

    QString location{};
    // None when the file failed to read or is not downloaded yet.
    std::optional<LookPreset> preset{};
    bool team = false;
    bool loading = false;
    std::optional<double> progress{};
    std::optional<QString> problem{};
    // A team file's change time (nanoseconds since the epoch) and size as last scanned.
    std::optional<qint64> stamp{};
    std::optional<qint64> bytes{};
    // The file's inode and status change time as last scanned: coarse FAT
    // and SMB times miss a quick rewrite, these do not. Only the scan's reuse
    // compares them; rows that differ only here are equal.
    std::optional<FileIdentity> identity{};

    bool operator==(const PresetEntry& other) const;

    // A cloud placeholder's look name, else the look's name, else the file name without extension.
    QString displayName() const;
    // By name (German, numbers by value, case ignored), ties by path.
    static bool displayOrder(const PresetEntry& a, const PresetEntry& b);
};

// One row per look id: the highest version wins, at equal version an own row
// over a team row, otherwise the earlier row; rows without a look all stay.
// The result is in display order.
QList<PresetEntry> mergeEntries(const QList<PresetEntry>& entries);

} // namespace vido
