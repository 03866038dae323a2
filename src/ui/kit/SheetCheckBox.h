#pragma once

#include <QCheckBox>

namespace vido {

// A check box whose box stands out from a dark sheet.
QCheckBox* sheetCheckBox(const QString& text, QWidget* parent);

} // namespace vido
