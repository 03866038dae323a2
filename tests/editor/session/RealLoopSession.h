#pragma once

#include "audio/session/PreviewAudioPart.h"
#include "audio/workshop/edits/AudioFacet.h"
#include "composition/playback/EditorPlayback.h"
#include "composition/playback/PlaybackFakes.h"
#include "editor/session/EditorSession.h"
#include "store/FakeAutosaveClock.h"

#include <QCoroTimer>
#include <QTest>

#include <functional>

namespace vido::test {

// An editor session with the real preview playback, whose player only keeps
// its item, and the real audio engine behind it (pass its services): what an
// edit does is heard in the item the player gets.
struct RealLoopSession {
    explicit RealLoopSession(MediaServices services)
        : media(std::move(services))
    {
    }

    // What the preview plays through: the engine's services.
    const MediaServices media;
    FakeAutosaveClock clock;
    FakePlayer* player = nullptr;
    EditorPlayback* playback = nullptr;
    EditorSession session{services()};
    // Made before the first movie opens: it holds the audio's render progress.
    PreviewAudioPart& audio = AudioFacet(session).previewAudio();

    // The preview is built, its audio rendered and nothing runs.
    bool settled() const
    {
        return playback && playback->previewTask().finished() && !audio.audioRenderProgress() && !session.busy();
    }

    // Runs `change` and waits until the preview was rebuilt and has settled.
    bool heardAfter(const std::function<void()>& change)
    {
        const int replacements = player->replacements;
        change();
        return QTest::qWaitFor([&] { return player->replacements > replacements && settled(); }, 60000);
    }

private:
    EditorSessionServices services()
    {
        EditorSessionServices made;
        made.media = media;
        made.clock = &clock;
        made.player = [this](PlaybackHost& host) -> std::unique_ptr<SessionPlayback> {
            player = new FakePlayer;
            auto loop = std::make_unique<EditorPlayback>(
                host, std::unique_ptr<PreviewPlayer>(player),
                [](std::chrono::milliseconds delay) { return QCoro::sleepFor(delay); }, media);
            playback = loop.get();
            return loop;
        };
        return made;
    }
};

} // namespace vido::test
