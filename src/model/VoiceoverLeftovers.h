#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace vido {

class FileSystem;
struct EditingProject;

// Removes the clip files in the clip folder of `movie` that none of `saved`
// names: what a voiceover generation was still speaking when it was killed
// (files under the partial name), and clips it had placed before a project
// that names them was saved. `saved` holds every saved project that keeps its
// clips in that folder (loose movies that differ only in their extension
// share one). Files that a generation of this process holds stay, and so do
// files not named like clips; while anyone, in this process or another, holds
// the folder (HeldVoiceoverFiles), or where that cannot be told, everything
// stays. A file that will not go stays; nothing here throws.
void removeVoiceoverLeftovers(const QString& movie, const QList<EditingProject>& saved, FileSystem& fs);

// The clip files a voiceover generation is writing, or has placed but no
// saved project names yet: held from `hold` until the holder goes, and left
// alone by removeVoiceoverLeftovers meanwhile. Other processes see the hold
// as a shared lock on the clip folder, which keeps their sweeps out of it.
class HeldVoiceoverFiles {
public:
    explicit HeldVoiceoverFiles(FileSystem& fs);
    HeldVoiceoverFiles(const HeldVoiceoverFiles&) = delete;
    HeldVoiceoverFiles& operator=(const HeldVoiceoverFiles&) = delete;
    ~HeldVoiceoverFiles();

    // Before the file is made, once its folder is.
    void hold(const QString& path);
    // Every file of the clip folder of `movie`, as far as other sweeps go;
    // false when there is no such folder to hold.
    bool holdFolder(const QString& movie);

private:
    bool lockFolder(const QString& folder);

    FileSystem& fs_;
    QStringList paths_;
    // Each held folder's descriptor, which carries the shared lock.
    QHash<QString, int> folders_;
};

} // namespace vido
