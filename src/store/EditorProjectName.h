#pragma once

#include "platform/fs/FileSystem.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>
#include <functional>
#include <optional>

// Names of projects: the name shown for a package or movie, the folder a
// typed name gives, and the move of a package folder to its new name.
namespace vido::EditorProjectName {

// The last path component without its extension.
QString baseName(const QString& url);

// The folder name without its extension, or "Aufnahme " with the local date
// and time for the recorder's machine-made names.
QString displayName(const QString& url, const QTimeZone& zone = QTimeZone::systemTimeZone(),
                    const QLocale& locale = QLocale());

// The locale's best pattern for an ICU skeleton ("yMd", "jmm", …), in `zone`.
QString formatted(const QDateTime& when, const char* skeleton, const QTimeZone& zone = QTimeZone::systemTimeZone(),
                  const QLocale& locale = QLocale());

// The package folder a typed name gives beside `package`; none when the
// name is not acceptable.
std::optional<QString> targetURL(const QString& package, const QString& typed);

// Moves the package folder under its exclusive lock, so no save of it runs
// meanwhile; never replaces an item at `to`. After a successful move
// `whileLocked` runs before the lock is let go. Throws FileSystemError.
void movePackage(const QString& from, const QString& to, FileSystem& fs = FileSystem::real(),
                 const std::function<void()>& whileLocked = {});

} // namespace vido::EditorProjectName
