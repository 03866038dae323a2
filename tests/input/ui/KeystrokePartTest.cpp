#include "editor/session/SessionEditFixture.h"
#include "input/session/KeystrokePart.h"

namespace vido::test {
namespace {

struct Keystrokes : SessionEdits {
    KeystrokePart& keystrokes = SessionFacet(session).part<KeystrokePart>();

    Keystrokes()
    {
        installChanged([](EditingProject& p) { p.input = keyPresses({1, 2}); });
    }
};

TEST_F(Keystrokes, HidingIsOneStepAndRefreshesThePreview)
{
    keystrokes.hideKeystrokes(1, 1.000001, false);
    EXPECT_EQ(session.project().hiddenKeys, QList<double>{1});
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_EQ(rig.player->refreshes, QList<bool>{false});
    EXPECT_FALSE(session.saveRunning());
}

TEST_F(Keystrokes, ADeletionIsSavedAtOnce)
{
    std::optional<EditingProject> written;
    EditorSessionServices services;
    services.writer = [&](EditingProject project, QString, std::optional<SaveBaseline>) {
        written = project;
        QPromise<EditorAutosave::SaveResult> promise;
        promise.start();
        promise.addResult(EditorAutosave::SaveResult{true, std::nullopt, {}});
        promise.finish();
        return promise.future();
    };
    SessionRig saving(services);
    saving->setUrl(QStringLiteral("/projects/Demo.btlive/recording.mp4"));
    saving->setApplyingHistory(true);
    saving->setProject(session.project());
    saving->setApplyingHistory(false);
    saving->autosave().adopt(saving->project(), std::nullopt);

    SessionFacet(*saving).part<KeystrokePart>().hideKeystrokes(0, 1.5, true);
    ASSERT_TRUE(spinUntil([&] { return written.has_value(); }));
    EXPECT_EQ(written->input->events.size(), 1);
    EXPECT_EQ(saving.player->refreshes, QList<bool>{false});
}

TEST_F(Keystrokes, ARangeWithoutKeyPressesIsNoEdit)
{
    const EditingProject before = session.project();
    keystrokes.hideKeystrokes(1.2, 1.8, true);
    keystrokes.hideKeystrokes(std::nan(""), 3, false);
    expectUntouched(before);
    EXPECT_TRUE(rig.player->refreshes.isEmpty());
    EXPECT_FALSE(session.saveRunning());
}

TEST_F(Keystrokes, TypingPassagesBecomeSmoothSpeedSections)
{
    keystrokes.applyTypingPassages({SpeedSection{1, 2, 2, QStringLiteral("Auto: Tippen")}});
    EXPECT_EQ(session.project().speed->size(), 1);
    EXPECT_EQ(session.project().smoothSpeed, true);
    EXPECT_EQ(session.undoStack().size(), 1);
    EXPECT_EQ(rig.player->refreshes, QList<bool>{false});
}

} // namespace
} // namespace vido::test
