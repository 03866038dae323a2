#pragma once

#include <QProgressBar>
#include <QSize>

namespace vido {

// A small bar that runs without a known end: work is under way.
QProgressBar* busyIndicator(QSize size, QWidget* parent = nullptr);

} // namespace vido
