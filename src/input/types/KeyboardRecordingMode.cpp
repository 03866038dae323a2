#include "input/types/KeyboardRecordingMode.h"

#include <QCoreApplication>

namespace vido {

QString title(KeyboardRecordingMode mode)
{
    switch (mode) {
    case KeyboardRecordingMode::off: return QCoreApplication::translate("Keyboard", "Aus");
    case KeyboardRecordingMode::shortcuts: return QCoreApplication::translate("Keyboard", "Nur Kurzbefehle");
    case KeyboardRecordingMode::all: return QCoreApplication::translate("Keyboard", "Alle Tasten");
    }
    return {};
}

} // namespace vido
