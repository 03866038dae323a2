#include "editor/session/SessionFixture.h"
#include "editor/timeline/base/TimelineShortcutHost.h"
#include "editor/window/PlaybackKeys.h"

#include <gtest/gtest.h>

namespace vido {
namespace {

using test::SessionRig;

TEST(PlaybackKeysTest, EachKeyDrivesThePlayer)
{
    SessionRig rig;
    rig->setUrl(QStringLiteral("/tmp/take.mp4"));
    EXPECT_TRUE(handlePlaybackKey(*rig, u' '));
    EXPECT_TRUE(handlePlaybackKey(*rig, u'j'));
    EXPECT_TRUE(handlePlaybackKey(*rig, u'l'));
    EXPECT_TRUE(handlePlaybackKey(*rig, u'k'));
    EXPECT_TRUE(handlePlaybackKey(*rig, QChar(TimelineShortcutHost::leftArrow)));
    EXPECT_TRUE(handlePlaybackKey(*rig, QChar(TimelineShortcutHost::rightArrow)));
    EXPECT_EQ(rig.player->toggles.size(), 1);
    EXPECT_EQ(rig.player->shuttles, (QList<float>{-1, 1}));
    EXPECT_EQ(rig.player->pauses, 1);
    EXPECT_EQ(rig.player->steps, (QList<int>{-1, 1}));

    for (const QChar other : {QChar(u'J'), QChar(u'L'), QChar(u's'), QChar(0x1B)})
        EXPECT_FALSE(handlePlaybackKey(*rig, other)) << int(other.unicode());
    EXPECT_EQ(rig.player->shuttles.size(), 2);
}

TEST(PlaybackKeysTest, NothingIsHandledWhileTheSessionCannotPlay)
{
    struct Case {
        const char* name;
        std::function<void(EditorSession&)> state;
    };
    const Case cases[] = {
        {"nothing open", [](EditorSession& s) { s.setUrl(std::nullopt); }},
        {"busy", [](EditorSession& s) { s.setBusy(true); }},
        {"placing", [](EditorSession& s) { s.setPlacement(Placement::cover()); }},
        {"command palette", [](EditorSession& s) { s.setShowingCommands(true); }},
    };
    for (const Case& c : cases) {
        SessionRig rig;
        rig->setUrl(QStringLiteral("/tmp/take.mp4"));
        c.state(*rig);
        for (const QChar key : {QChar(u' '), QChar(u'j'), QChar(u'k'), QChar(TimelineShortcutHost::rightArrow)})
            EXPECT_FALSE(handlePlaybackKey(*rig, key)) << c.name;
        EXPECT_TRUE(rig.player->toggles.isEmpty() && rig.player->steps.isEmpty() && rig.player->pauses == 0) << c.name;
    }
}

} // namespace
} // namespace vido
