#pragma once

#include <QCheckBox>

namespace vido {

// A check box of the export sheets whose box stands out from the dark sheet.
QCheckBox* sheetCheckBox(const QString& text, QWidget* parent);

} // namespace vido
