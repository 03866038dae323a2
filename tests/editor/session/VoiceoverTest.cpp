#include "editor/session/SessionEditFixture.h"

namespace vido::test {
namespace {

using Voiceover = SessionEdits;

TEST_F(Voiceover, EditingAClipPausesAndShowsTheSheetForIt)
{
    for (const std::optional<Uuid> clip : {std::optional<Uuid>(), std::optional(Uuid::create())}) {
        SCOPED_TRACE(clip ? "a clip" : "a new clip");
        session.setShowingVoiceover(false);
        session.setVoiceoverSelection(Uuid::create());
        const int pauses = rig.player->pauses;
        session.editVoiceover(clip);
        EXPECT_EQ(rig.player->pauses, pauses + 1);
        EXPECT_EQ(session.voiceoverSelection(), clip);
        EXPECT_TRUE(session.showingVoiceover());
        EXPECT_TRUE(session.undoStack().isEmpty());
    }
}

} // namespace
} // namespace vido::test
