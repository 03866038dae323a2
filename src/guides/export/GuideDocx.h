#pragma once

#include "guides/GuideContent.h"
#include "guides/export/GuideExport.h"

#include <QList>
#include <QString>

namespace vido {

class FileSystem;

namespace GuideDocx {

// A word-processing document (Office Open XML): the package laid out as the
// folder "ooxml" in the work folder, then zipped into `output`. Throws the
// file system's errors and GuideExportError::archive.
void write(const GuideContent& content, const QList<GuideExport::Part>& parts, const QString& output,
           const QString& workFolder, FileSystem& fs);

// One paragraph of the style; each line of the text a w:t, with a w:br between.
QString paragraph(const QString& text, const QString& style);

// The displayed size in EMU of a picture fitted into a box of points.
QSize extent(QSizeF pixels, QSizeF box);

} // namespace GuideDocx

} // namespace vido
