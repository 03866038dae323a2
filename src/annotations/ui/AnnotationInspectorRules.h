#pragma once

#include "model/EditingProject.h"

#include <QColor>
#include <QList>
#include <optional>

namespace vido {

// The palette's five colours, then the project style's colour when the
// palette lacks it.
QList<quint32> annotationSwatches(const EditingProject& project);
// "Anmerkungsfarbe FF00": upper-case hexadecimal without leading zeros.
QString swatchName(quint32 rgb);
// A picked colour as stored: each component ⌊255 c⌋ within 0 … 255; none
// for an invalid colour or a component that is not a number (it must not
// become white or black).
std::optional<quint32> pickedRgb(const QColor& colour);

} // namespace vido
