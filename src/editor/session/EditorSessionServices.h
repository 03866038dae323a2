#pragma once

#include "base/Alert.h"
#include "composition/MediaServices.h"
#include "composition/PlaybackHost.h"
#include "composition/SessionPlayback.h"
#include "editor/session/SessionSpeech.h"
#include "export/types/ExportVariant.h"
#include "model/EditingProject.h"
#include "platform/fs/FileSystem.h"
#include "platform/media/MediaProber.h"
#include "store/AutosaveClock.h"
#include "store/EditorAutosave.h"
#include "store/ProjectRename.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace vido {

// What the editor session uses of other subsystems. Every member has a
// stand-in that does nothing (or answers yes) until its subsystem lands;
// tests replace members with fakes.
struct EditorSessionServices {
    // The later subsystems the preview, the exports and the views draw and sound through.
    MediaServices media;
    std::shared_ptr<const media::MediaProber> prober = std::make_shared<media::FFmpegProber>();
    FileSystem* fs = &FileSystem::real();
    EditorAutosave::Writer writer = EditorAutosave::backgroundWriter();
    AutosaveClock* clock = &AutosaveClock::real();
    // Who follows a renamed package besides the session.
    LibraryRecorder* recorder = nullptr;
    SettingsStore* settings = &SettingsStore::shared();

    // Makes the preview player for the session on its first use; without
    // one the session runs without a preview.
    std::function<std::unique_ptr<SessionPlayback>(PlaybackHost&)> player;

    // A movie or package chosen in an open panel; none when cancelled.
    std::function<QCoro::Task<std::optional<QString>>()> openPanel = []() -> QCoro::Task<std::optional<QString>> {
        co_return std::nullopt;
    };
    // A destination chosen in a save panel starting in `folder` with the
    // proposed name; none when cancelled.
    std::function<QCoro::Task<std::optional<QString>>(QString folder, QString name)> savePanel =
        [](QString, QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
    // A folder chosen in a panel starting in `folder` that shows `message`;
    // none when cancelled.
    std::function<QCoro::Task<std::optional<QString>>(QString folder, QString message)> folderPanel =
        [](QString, QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
    // Asks on the editor's window; answers firstButtonResponse + the index of the button.
    std::function<QCoro::Task<int>(Alert alert)> confirmOnWindow = [](Alert) -> QCoro::Task<int> {
        co_return secondButtonResponse;
    };
    // The default look of the preset library, applied to a new loose movie.
    std::function<void(EditingProject&)> applyDefaultLook = [](EditingProject&) {};
    // The audio cache keeps a movie's folder while it is open.
    std::function<void(const QString& movie)> openAudioFolder = [](const QString&) {};
    std::function<void(const QString& movie)> closeAudioFolder = [](const QString&) {};
    // The recent projects of the welcome window.
    std::function<void(const QString& movie)> rememberRecent = [](const QString&) {};
    // An export waits, runs or is being cancelled.
    std::function<bool()> exportsActive = [] { return false; };
    // The project adapted to an export aspect; none: the project itself.
    std::function<EditingProject(std::optional<ExportAspect>, const EditingProject&)> variantProject =
        [](std::optional<ExportAspect>, const EditingProject& project) { return project; };
    // Whether the chapters tab is offered.
    bool chaptersAvailable = true;
    // Speech recognition; without it no transcription starts and "en-US" is
    // the default language.
    std::shared_ptr<SessionSpeech> speech;
};

} // namespace vido
