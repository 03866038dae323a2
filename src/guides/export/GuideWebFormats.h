#pragma once

#include "guides/GuideContent.h"
#include "guides/export/GuideExport.h"

#include <QList>
#include <QString>

namespace vido {

class FileSystem;

namespace GuideExport {

// One self-contained page: its own style sheet, the logo and every picture
// inline. Throws the file system's errors.
void writeHTML(const GuideContent& content, const QList<Part>& parts, const QString& output, FileSystem& fs);

// The Markdown text into `output`, its pictures into a new folder beside
// `destination`, then both moved into place; the text replaces a file
// standing there. Throws the file system's errors.
void writeMarkdown(const GuideContent& content, const QList<Part>& parts, const QString& destination,
                   const QString& output, const QString& workFolder, FileSystem& fs);

// One line with every character Markdown could read as markup escaped.
QString markdownEscaped(const QString& text);
// Letters and digits of every script and "-", "_", "." kept, the rest as
// percent-encoded UTF-8.
QString linkEncoded(const QString& name);

} // namespace GuideExport

} // namespace vido
