#include "model/VoiceoverLeftovers.h"

#include "platform/fs/FileSystem.h"
#include "voiceover/types/VoiceoverClip.h"

#include <QStringList>

namespace vido {

void removePartialVoiceoverClips(const QString& movie, FileSystem& fs)
{
    const QString folder = VoiceoverClip::audioFolder(movie);
    QStringList names;
    if (fs.list(folder, names) != 0)
        return;
    for (const QString& name : std::as_const(names)) {
        if (name.endsWith(VoiceoverClip::partialEnding))
            static_cast<void>(fs.unlink(folder + QLatin1Char('/') + name));
    }
}

} // namespace vido
