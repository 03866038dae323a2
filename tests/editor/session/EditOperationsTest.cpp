#include "audio/workshop/edits/AudioFacet.h"
#include "editor/session/SessionEditFixture.h"
#include "input/session/KeystrokeFacet.h"
#include "editor/session/TrimFacet.h"
#include "privacy/session/CoverFacet.h"
#include "speech/session/CaptionFacet.h"
#include "speech/session/TranscriptFacet.h"

namespace vido::test {
namespace {

// Every edit operation against one project: a real edit is one undo step that
// undo takes back, a no-op leaves history and save state alone, and each
// rebuilds the preview and lays captions out as often as its rule says.
struct EditOperations : SessionEdits {
    CoverFacet covers{session};
    AudioFacet audio{session};
    KeystrokeFacet keystrokes{session};
    TranscriptFacet transcript{session};
    TrimFacet trim{session};
    CoverRegion cover;
    EditingProject base;

    EditOperations()
    {
        session.setInspector(Inspector::cover); // cover drags show this tab
        cover.start = 2;
        cover.end = 5;
        installChanged([&](EditingProject& p) {
            p.inPoint = 0.5;
            p.splitPoints = QList<double>{5};
            p.speed = QList<SpeedSection>{SpeedSection{4, 5, 2, std::nullopt}};
            p.covers = QList<CoverRegion>{cover};
            p.audioEdits = AudioEdits({{QStringLiteral("recording-0"), AudioTrackEdits()}});
            p.input = keyPresses({1, 2});
        });
        base = session.project();
    }
};

TEST_F(EditOperations, OneUndoStepForEachRealEditAndNoneForANoOp)
{
    ASSERT_FALSE(base.needsEffectsRendering()); // only sound and timing edits rebuild the preview
    const Uuid unknown = Uuid::create();
    AudioTrackEdits louder;
    louder.gain = 0.5;
    AudioTrackEdits notANumber;
    notANumber.gain = NAN;
    AudioEffect::Utility infinite;
    infinite.gain = INFINITY;
    struct Case {
        const char* name;
        double playhead;
        std::function<void()> operation;
        bool edits;
        int refreshes;
        int captionRevisions;
    };
    const QList<Case> cases{
        {"equal track edits", 0, [&] { audio.setTrackEdits(AudioTrackEdits(), QStringLiteral("recording-0")); },
         false, 0, 0},
        {"empty master chain, none stored", 0, [&] { audio.setMasterChain({}); }, false, 0, 0},
        {"keystroke range without key presses, hiding", 0, [&] { keystrokes.hideKeystrokes(1.2, 1.8, false); }, false,
         0, 0},
        {"keystroke range without key presses, deleting", 0, [&] { keystrokes.hideKeystrokes(1.2, 1.8, true); }, false,
         0, 0},
        {"unknown cover changed", 0, [&] { covers.updateCover(unknown, [](CoverRegion& c) { c.x = 1; }); }, false,
         0, 0},
        {"unknown cover deleted", 0, [&] { covers.deleteCover(unknown); }, false, 0, 0},
        {"unknown cover dragged", 0, [&] { covers.dragCoverEdge(unknown, true, 1, true); }, false, 0, 0},
        {"split next to a split", 5.01, [&] { trim.splitAtPlayhead(); }, false, 0, 0},
        {"normal tempo where none is set", 0, [&] { trim.setTempo(1, range(6, 7)); }, false, 0, 0},
        {"transcript cut outside the export", 0, [&] { transcript.cutRanges({{0, 0.25}}); }, false, 0, 0},
        // A number that cannot be saved is refused whole, whichever operation wrote it.
        {"cover moved to no place", 0, [&] { covers.updateCover(cover.id, [](CoverRegion& c) { c.x = NAN; }); },
         false, 0, 0},
        {"track gain not a number", 0, [&] { audio.setTrackEdits(notANumber, QStringLiteral("recording-0")); },
         false, 0, 0},
        {"master gain infinite", 0, [&] { audio.setMasterChain({AudioEffect(AudioEffect::Parameters(infinite))}); },
         false, 0, 0},
        {"in point not a number", 0, [&] { session.modifyProject([](EditingProject& p) { p.inPoint = NAN; }); }, false,
         0, 0},

        {"in point", 1, [&] { trim.setInPointAtPlayhead(); }, true, 0, 1},
        {"out point", 8, [&] { trim.setOutPointAtPlayhead(); }, true, 0, 1},
        {"trim reset", 0, [&] { trim.resetTrim(); }, true, 0, 1},
        {"cuts reset", 0, [&] { trim.resetCuts(); }, true, 0, 0},
        {"split", 3, [&] { trim.splitAtPlayhead(); }, true, 0, 0},
        {"section toggled", 0, [&] { trim.toggleCut(trim.sections().first()); }, true, 0, 1},
        {"section cut", 0, [&] { trim.cutSection(range(6, 7)); }, true, 0, 1},
        {"tempo", 0, [&] { trim.setTempo(2, range(0.5, 5)); }, true, 0, 1},
        {"track edits", 0, [&] { audio.setTrackEdits(louder, QStringLiteral("recording-0")); }, true, 1, 0},
        {"track settings", 0, [&] { audio.setTrackSettings(TrackSettings{0.5f, false, true}, 0); }, true, 1, 0},
        {"master chain", 0, [&] { audio.setMasterChain({AudioEffect(LimiterEffect{})}); }, true, 1, 0},
        {"transcript cut", 0, [&] { transcript.cutRanges({{6, 7}}); }, true, 0, 1},
        {"cover changed", 0, [&] { covers.updateCover(cover.id, [](CoverRegion& c) { c.x = 0.5; }); }, true, 1, 0},
        {"cover deleted", 0, [&] { covers.deleteCover(cover.id); }, true, 1, 0},
        {"cover edge dragged", 0, [&] { covers.dragCoverEdge(cover.id, false, 1, true); }, true, 1, 0},
        {"keystrokes hidden", 0, [&] { keystrokes.hideKeystrokes(1, 1.5, false); }, true, 1, 0},
        {"typing passages", 0, [&] { keystrokes.applyTypingPassages({SpeedSection{6, 7, 2, std::nullopt}}); }, true, 1,
         1},
        // Last: its immediate save keeps running.
        {"keystrokes deleted", 0, [&] { keystrokes.hideKeystrokes(1, 1.5, true); }, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        install(base);
        session.setPosition(c.playhead);
        const int revision = CaptionFacet(session).captionRevision();
        c.operation();
        EXPECT_EQ(rig.player->refreshes.size(), c.refreshes);
        EXPECT_EQ(CaptionFacet(session).captionRevision(), revision + c.captionRevisions);
        if (!c.edits) {
            expectUntouched(base);
            continue;
        }
        EXPECT_NE(session.project(), base);
        EXPECT_EQ(session.undoStack().size(), 1);
        EXPECT_TRUE(session.dirty());
        EXPECT_NO_THROW(ProjectFile::encode(session.project()));
        session.undo();
        EXPECT_EQ(session.project(), base);
    }
}

} // namespace
} // namespace vido::test
