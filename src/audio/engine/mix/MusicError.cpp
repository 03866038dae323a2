#include "audio/engine/mix/MusicError.h"

#include <QCoreApplication>

namespace vido::EditorAudio {

MusicError::MusicError()
    : Error(QCoreApplication::translate("EditorAudio", "Die Musikdatei fehlt oder enthält keinen lesbaren Ton."))
{
}

MusicError MusicError::unreadable()
{
    return MusicError();
}

} // namespace vido::EditorAudio
