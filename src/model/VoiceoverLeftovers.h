#pragma once

#include <QString>

namespace vido {

class FileSystem;

// Removes the clips a voiceover generation of `movie` was still speaking
// when it was killed: files under the partial name, which no project names.
// A file that will not go stays; nothing here throws.
void removePartialVoiceoverClips(const QString& movie, FileSystem& fs);

} // namespace vido
