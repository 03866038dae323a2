#pragma once

#include <QString>
#include <QStringList>

namespace vido {

class FileSystem;
struct EditingProject;

// Removes the clip files of `movie` that `saved`, its project as read from
// disk, never names: what a voiceover generation was still speaking when it
// was killed (files under the partial name), and clips it had placed before
// the project that names them was saved. Files that a generation of this
// process holds stay, and so do files not named like clips. A file that
// will not go stays; nothing here throws.
void removeVoiceoverLeftovers(const QString& movie, const EditingProject& saved, FileSystem& fs);

// The clip files a voiceover generation of this process is writing, or has
// placed but no saved project names yet: held from `hold` until the holder
// goes, and left alone by removeVoiceoverLeftovers meanwhile.
class HeldVoiceoverFiles {
public:
    HeldVoiceoverFiles() = default;
    HeldVoiceoverFiles(const HeldVoiceoverFiles&) = delete;
    HeldVoiceoverFiles& operator=(const HeldVoiceoverFiles&) = delete;
    ~HeldVoiceoverFiles();

    // Before the file is made.
    void hold(const QString& path);

private:
    QStringList paths_;
};

} // namespace vido
