#include "audio/workshop/core/WorkshopWaveMode.h"

#include <QCoreApplication>

namespace vido {

QString waveModeTitle(WorkshopWaveMode mode)
{
    switch (mode) {
    case WorkshopWaveMode::waveform:
        return QCoreApplication::translate("WorkshopWaveMode", "Wellenform");
    case WorkshopWaveMode::spectrum:
        return QCoreApplication::translate("WorkshopWaveMode", "Spektrogramm");
    case WorkshopWaveMode::both:
        return QCoreApplication::translate("WorkshopWaveMode", "Wellenform und Spektrogramm");
    }
    return {};
}

} // namespace vido
