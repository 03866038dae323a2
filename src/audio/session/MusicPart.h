#pragma once

#include "audio/session/MusicFacet.h"
#include "audio/session/MusicPartState.h"

#include <QCoroTask>
#include <functional>
#include <optional>

namespace vido {

// The background music's part of the editor session: importing a sound file
// as the project's music bed and the track its ducking follows.
class MusicPart final : public MusicPartState, public SessionPart {
public:
    struct Services {
        // A sound file chosen in an open panel; none when cancelled.
        std::function<QCoro::Task<std::optional<QString>>()> openAudioPanel =
            []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
    };

    explicit MusicPart(SessionFacet host);
    MusicPart(SessionFacet host, Services services);

    // Copies a sound file the user picks beside the movie as the project's
    // music bed, ducked under the speech of audio track 0; a failure goes to
    // the status line. Opening another project drops a running import.
    QCoro::Task<> importMusic();
    // The music ducks under the speech of `track` from now on; an index
    // outside the movie's tracks, the stored one or a running update is ignored.
    QCoro::Task<> setMusicSpeechTrack(int track);

    // A running import or update of the old document stops.
    void documentClosing() override;

private:
    MusicFacet host_;
    Services services_;
};

} // namespace vido
