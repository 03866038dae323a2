#pragma once

#include "base/WindowId.h"
#include "platform/settings/SettingsStore.h"
#include "store/LibraryEditor.h"

#include <QUrl>
#include <functional>

namespace vido {

// The four ways a document reaches the editor from the library: a tile, the
// open panel, a file handed to the application, and a saved take.
class LibraryOpening {
public:

    // Without an editor session only the editor window opens.
    LibraryOpening(LibraryEditor* editor, OpenWindow openWindow, SettingsStore& settings = SettingsStore::shared());

    void openRecording(const QString& movie) const;
    void openExistingVideo() const;
    // Files only: a URL that names no local file is ignored.
    void openProject(const QUrl& url) const;
    // Also starts the privacy scan and the transcription the user asked for.
    void openSavedTake(const QString& take) const;

private:
    LibraryEditor* editor_;
    OpenWindow openWindow_;
    SettingsStore& settings_;
};

} // namespace vido
