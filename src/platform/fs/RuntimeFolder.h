#pragma once

#include <QString>

namespace vido::RuntimeFolder {

// The application's own folder in the user's runtime folder
// ($XDG_RUNTIME_DIR/brisktallow-vido; in the temporary folder without one).
QString path();

// This process's folder for temporary files (rendered click sounds) inside
// it: made on first use and held until the process ends. Throws
// FileSystemError.
QString temporaryFolder();

// Notes a held folder made elsewhere (an export's work folder beside its
// destination) for as long as the note lives, so that a launch after a kill
// finds and removes it. Best effort: a note that cannot be written is left out.
class Note {
public:
    explicit Note(const QString& heldFolder);
    ~Note();
    Note(const Note&) = delete;
    Note& operator=(const Note&) = delete;

private:
    QString file_;
};

// Removes what ended processes left behind: their temporary folders with
// everything in them, and the held folders they noted. Folders of running
// processes stay.
void removeLeftovers();

} // namespace vido::RuntimeFolder
