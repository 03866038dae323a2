#include "ui/kit/BusyIndicator.h"

namespace vido {

QProgressBar* busyIndicator(QSize size, QWidget* parent)
{
    auto* progress = new QProgressBar(parent);
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedSize(size);
    return progress;
}

} // namespace vido
