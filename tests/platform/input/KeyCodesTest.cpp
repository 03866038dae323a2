#include "platform/input/KeyCodes.h"

#include <linux/input-event-codes.h>

using namespace vido;

TEST(KeyCodes, LinuxKeysGiveTheStoredCodesOfTheSamePosition)
{
    const struct {
        int evdev;
        int64_t stored;
    } cases[] = {
        { KEY_A, 0 },         { KEY_Z, 6 },         { KEY_Y, 16 },       { KEY_Q, 12 },
        { KEY_ENTER, 36 },    { KEY_KPENTER, 76 },  { KEY_ESC, 53 },     { KEY_TAB, 48 },
        { KEY_BACKSPACE, 51 }, { KEY_DELETE, 117 }, { KEY_SPACE, 49 },   { KEY_LEFT, 123 },
        { KEY_RIGHT, 124 },   { KEY_DOWN, 125 },    { KEY_UP, 126 },     { KEY_HOME, 115 },
        { KEY_END, 119 },     { KEY_PAGEUP, 116 },  { KEY_PAGEDOWN, 121 }, { KEY_F1, 122 },
        { KEY_F5, 96 },       { KEY_F12, 111 },     { KEY_F13, 105 },    { KEY_F20, 90 },
        { KEY_GRAVE, 10 },    { KEY_102ND, 50 },    { KEY_LEFTMETA, 55 }, { KEY_LEFTALT, 58 },
        { KEY_LEFTCTRL, 59 }, { KEY_RIGHTALT, 61 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyCodes::fromEvdev(c.evdev), c.stored) << "evdev " << c.evdev;
        EXPECT_EQ(KeyCodes::fromX11(c.evdev + 8), c.stored) << "x11 " << c.evdev + 8;
    }
    EXPECT_EQ(KeyCodes::fromEvdev(KEY_SYSRQ), std::nullopt);
    EXPECT_EQ(KeyCodes::fromEvdev(-1), std::nullopt);
    EXPECT_EQ(KeyCodes::fromEvdev(100000), std::nullopt);
}

TEST(KeyCodes, EveryStoredCodeLeadsBackToAKeyGivingIt)
{
    int mapped = 0;
    for (int64_t code = 0; code < 128; ++code) {
        const auto x11 = KeyCodes::toX11(code);
        if (!x11)
            continue;
        ++mapped;
        EXPECT_EQ(KeyCodes::fromX11(*x11), code);
    }
    EXPECT_GT(mapped, 100);
    EXPECT_EQ(KeyCodes::toX11(128), std::nullopt);
    EXPECT_EQ(KeyCodes::toX11(52), std::nullopt); // no key gives 52
}

TEST(KeyCodes, X11StateBecomesTheStoredModifierFlags)
{
    const struct {
        uint32_t state;
        uint64_t flags;
    } cases[] = {
        { 0x00, 0 },
        { 0x01, ModifierFlag::shift },
        { 0x02, ModifierFlag::capsLock },
        { 0x04, ModifierFlag::control },
        { 0x08, ModifierFlag::option },   // Alt
        { 0x40, ModifierFlag::command },  // Super
        { 0x80, ModifierFlag::altGraph }, // AltGr: no shortcut modifier
        { 0x10, 0 },                      // Num Lock
        { 0x01 | 0x04 | 0x08 | 0x40, 0x1E0000 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyCodes::modifierFlagsFromX11(c.state), c.flags) << "state " << c.state;
    EXPECT_EQ(KeyCodes::modifierFlagsFromX11(0x80) & 0x1C0000, 0u);
}
