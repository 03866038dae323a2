#pragma once

#include "base/Uuid.h"
#include "platform/fs/FileSystem.h"

#include <QMap>
#include <QString>
#include <cstdint>
#include <optional>

namespace vido {

// The files of a metadata folder whose changes a save counts.
enum class SaveFile { Cursors, Input, Steps, Transcript, Project };

QString saveFileName(SaveFile file); // "cursors", "input", …
std::optional<SaveFile> saveFileFromName(std::string_view name);

// The identity of one published metadata folder, stored as ".generation".
struct SaveGeneration {
    Uuid id;
    // Per file, the number of saves that changed it; unchanged files have no entry.
    QMap<SaveFile, uint64_t> revisions;

    void bump(SaveFile file, bool changed);

    // {"id":"…","revisions":["project",3,"input",1]}
    QByteArray encoded() const;
    // Absent for anything undecodable: readers treat that as no generation.
    static std::optional<SaveGeneration> decoded(const QByteArray& json);
    // A generation takes a few hundred bytes.
    static constexpr qint64 fileLimit = qint64(64) << 10;
    // The ".generation" of a metadata folder; absent when missing or unreadable.
    static std::optional<SaveGeneration> read(const QString& folder, FileSystem& fs = FileSystem::real());

    bool operator==(const SaveGeneration&) const = default;
};

} // namespace vido
