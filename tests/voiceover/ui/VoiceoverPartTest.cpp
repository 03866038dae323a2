#include "editor/session/SessionEditFixture.h"
#include "voiceover/session/VoiceoverPart.h"

namespace vido::test {
namespace {

struct VoiceoverEditing : SessionEdits {
    VoiceoverPart& voiceovers = SessionFacet(session).part<VoiceoverPart>();
};

TEST_F(VoiceoverEditing, EditingAClipPausesAndShowsTheSheetForIt)
{
    for (const std::optional<Uuid> clip : {std::optional<Uuid>(), std::optional(Uuid::create())}) {
        SCOPED_TRACE(clip ? "a clip" : "a new clip");
        voiceovers.setShowingVoiceover(false);
        voiceovers.setVoiceoverSelection(Uuid::create());
        const int pauses = rig.player->pauses;
        voiceovers.editVoiceover(clip);
        EXPECT_EQ(rig.player->pauses, pauses + 1);
        EXPECT_EQ(voiceovers.voiceoverSelection(), clip);
        EXPECT_TRUE(voiceovers.showingVoiceover());
        EXPECT_TRUE(session.undoStack().isEmpty());
    }
}

} // namespace
} // namespace vido::test
