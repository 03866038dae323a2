#include "LiveDisplay.h"

#include "input/RecordingShortcut.h"
#include "platform/settings/SettingsStore.h"

#include <QTemporaryDir>
#include <cstdlib>

using namespace vido;
using namespace vido::live;

namespace {

constexpr uint8_t keycodeP = 33; // X11 key code of P

} // namespace

TEST(LiveHotKeys, FireFromAnyProgramOnceWhenHeldAndReportConflicts)
{
    // Another program holds Ctrl+Shift+P first.
    FakeInput other;
    xcb_generic_error_t* error = xcb_request_check(
        other.connection(), xcb_grab_key_checked(other.connection(), 1, other.root(), XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT,
                                                 keycodeP, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    ASSERT_EQ(error, nullptr);

    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("settings.json")));
    const auto keys = makeX11GlobalHotKeys();
    RecordingShortcut shortcut(*keys, settings);
    int recorded = 0, drawn = 0;
    shortcut.action = [&] { ++recorded; };
    shortcut.drawingAction = [&] { ++drawn; };
    shortcut.install();
    shortcut.updateDrawingHotKey(true);
    EXPECT_TRUE(shortcut.hasHotKey());
    EXPECT_FALSE(shortcut.hasPauseHotKey());
    // Named as held: the Ctrl+Shift+P the other program grabbed.
    EXPECT_EQ(shortcut.conflicts(), QStringList{ QStringLiteral("⌃⇧P") });

    TestProgram program;
    program.focus(QStringLiteral("text"));
    xdotool({ "key", "ctrl+shift+2" });
    EXPECT_TRUE(pumpUntil([&] { return recorded == 1; }, std::chrono::milliseconds(2000)));
    xdotool({ "key", "ctrl+alt+d" });
    EXPECT_TRUE(pumpUntil([&] { return drawn == 1; }, std::chrono::milliseconds(2000)));

    // With Num Lock on.
    xdotool({ "key", "Num_Lock" });
    xdotool({ "key", "ctrl+shift+2" });
    EXPECT_TRUE(pumpUntil([&] { return recorded == 2; }, std::chrono::milliseconds(2000)));
    xdotool({ "key", "Num_Lock" });

    // Held for a second: the key repeats, the action runs once.
    xdotool({ "keydown", "ctrl+shift+2" });
    pump(std::chrono::milliseconds(1200));
    xdotool({ "keyup", "ctrl+shift+2" });
    pump(std::chrono::milliseconds(300));
    EXPECT_EQ(recorded, 3);
    xcb_ungrab_key(other.connection(), keycodeP, other.root(), XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT);
    xcb_flush(other.connection());
}
