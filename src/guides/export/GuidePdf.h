#pragma once

#include "guides/GuideContent.h"
#include "guides/export/GuideExport.h"

#include <QList>
#include <QString>

namespace vido {

class FileSystem;

namespace GuidePdf {

// An A4 guide: header with label, logo and rule in the tint, a page number at
// every foot, then title, introduction, headings and numbered steps with
// their pictures, flowing across pages. Throws GuideExportError::image for a
// picture that does not load, and the file system's errors.
void write(const GuideContent& content, const QList<GuideExport::Part>& parts, const QString& output, FileSystem& fs);

} // namespace GuidePdf

} // namespace vido
