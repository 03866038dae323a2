#include "chapters/UnsupportedExport.h"

namespace vido {

UnsupportedExport::UnsupportedExport()
    : Error(QStringLiteral("Diese Datei lässt sich nicht als MP4 exportieren."))
{
}

} // namespace vido
