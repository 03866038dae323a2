#pragma once

#include <QByteArray>
#include <QString>

namespace vido {

class FileSystem;

// A script file as plain text: plain text, Markdown ("md", "markdown") or RTF,
// chosen by the extension. Throws an Error with its German text; file errors
// are FileSystemErrors.
namespace ScriptImport {

inline constexpr qint64 maximumBytes = 2'097'152;

QString text(const QString& path);
QString text(const QString& path, FileSystem& fs);

// Bytes as text: UTF-8; UTF-16 only with a byte-order mark or a clear
// pattern of zero bytes; else Windows-1252. Refuses text with U+0000.
QString decoded(const QByteArray& bytes);

} // namespace ScriptImport

} // namespace vido
