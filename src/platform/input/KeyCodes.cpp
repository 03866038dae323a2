#include "platform/input/KeyCodes.h"

#include <array>
#include <linux/input-event-codes.h>

namespace vido::KeyCodes {

namespace {

struct KeyPair {
    int evdev;
    int stored;
};

// Physical positions: a key gives the code of the key at the same place on
// the other platform's keyboard, whatever the layout prints on it. The two
// keys that differ between ISO and ANSI boards follow the ISO board (German
// keyboards): the key left of 1 is 10, the key beside the left Shift is 50.
constexpr KeyPair keyPairs[] = {
    { KEY_A, 0 }, { KEY_S, 1 }, { KEY_D, 2 }, { KEY_F, 3 }, { KEY_H, 4 }, { KEY_G, 5 }, { KEY_Z, 6 },
    { KEY_X, 7 }, { KEY_C, 8 }, { KEY_V, 9 }, { KEY_GRAVE, 10 }, { KEY_B, 11 }, { KEY_Q, 12 },
    { KEY_W, 13 }, { KEY_E, 14 }, { KEY_R, 15 }, { KEY_Y, 16 }, { KEY_T, 17 }, { KEY_1, 18 },
    { KEY_2, 19 }, { KEY_3, 20 }, { KEY_4, 21 }, { KEY_6, 22 }, { KEY_5, 23 }, { KEY_EQUAL, 24 },
    { KEY_9, 25 }, { KEY_7, 26 }, { KEY_MINUS, 27 }, { KEY_8, 28 }, { KEY_0, 29 },
    { KEY_RIGHTBRACE, 30 }, { KEY_O, 31 }, { KEY_U, 32 }, { KEY_LEFTBRACE, 33 }, { KEY_I, 34 },
    { KEY_P, 35 }, { KEY_ENTER, 36 }, { KEY_L, 37 }, { KEY_J, 38 }, { KEY_APOSTROPHE, 39 },
    { KEY_K, 40 }, { KEY_SEMICOLON, 41 }, { KEY_BACKSLASH, 42 }, { KEY_COMMA, 43 }, { KEY_SLASH, 44 },
    { KEY_N, 45 }, { KEY_M, 46 }, { KEY_DOT, 47 }, { KEY_TAB, 48 }, { KEY_SPACE, 49 }, { KEY_102ND, 50 },
    { KEY_BACKSPACE, 51 }, { KEY_ESC, 53 }, { KEY_RIGHTMETA, 54 }, { KEY_LEFTMETA, 55 },
    { KEY_LEFTSHIFT, 56 }, { KEY_CAPSLOCK, 57 }, { KEY_LEFTALT, 58 }, { KEY_LEFTCTRL, 59 },
    { KEY_RIGHTSHIFT, 60 }, { KEY_RIGHTALT, 61 }, { KEY_RIGHTCTRL, 62 }, { KEY_FN, 63 }, { KEY_F17, 64 },
    { KEY_KPDOT, 65 }, { KEY_KPASTERISK, 67 }, { KEY_KPPLUS, 69 }, { KEY_NUMLOCK, 71 },
    { KEY_VOLUMEUP, 72 }, { KEY_VOLUMEDOWN, 73 }, { KEY_MUTE, 74 }, { KEY_KPSLASH, 75 },
    { KEY_KPENTER, 76 }, { KEY_KPMINUS, 78 }, { KEY_F18, 79 }, { KEY_F19, 80 }, { KEY_KPEQUAL, 81 },
    { KEY_KP0, 82 }, { KEY_KP1, 83 }, { KEY_KP2, 84 }, { KEY_KP3, 85 }, { KEY_KP4, 86 }, { KEY_KP5, 87 },
    { KEY_KP6, 88 }, { KEY_KP7, 89 }, { KEY_F20, 90 }, { KEY_KP8, 91 }, { KEY_KP9, 92 }, { KEY_YEN, 93 },
    { KEY_RO, 94 }, { KEY_KPJPCOMMA, 95 }, { KEY_F5, 96 }, { KEY_F6, 97 }, { KEY_F7, 98 }, { KEY_F3, 99 },
    { KEY_F8, 100 }, { KEY_F9, 101 }, { KEY_MUHENKAN, 102 }, { KEY_HANJA, 102 }, { KEY_F11, 103 },
    { KEY_HENKAN, 104 }, { KEY_HANGEUL, 104 }, { KEY_F13, 105 }, { KEY_F16, 106 }, { KEY_F14, 107 },
    { KEY_F10, 109 }, { KEY_COMPOSE, 110 }, { KEY_F12, 111 }, { KEY_F15, 113 }, { KEY_INSERT, 114 },
    { KEY_HELP, 114 }, { KEY_HOME, 115 }, { KEY_PAGEUP, 116 }, { KEY_DELETE, 117 }, { KEY_F4, 118 },
    { KEY_END, 119 }, { KEY_F2, 120 }, { KEY_PAGEDOWN, 121 }, { KEY_F1, 122 }, { KEY_LEFT, 123 },
    { KEY_RIGHT, 124 }, { KEY_DOWN, 125 }, { KEY_UP, 126 },
};

constexpr int evdevLimit = KEY_FN + 1;
constexpr int storedLimit = 128;

struct Tables {
    std::array<int16_t, evdevLimit> stored{};
    std::array<int16_t, storedLimit> evdev{};
};

constexpr Tables makeTables()
{
    Tables tables;
    tables.stored.fill(-1);
    tables.evdev.fill(-1);
    for (const KeyPair& pair : keyPairs) {
        tables.stored[pair.evdev] = static_cast<int16_t>(pair.stored);
        // Where two keys share a code, the first listed is the one translated.
        if (tables.evdev[pair.stored] < 0)
            tables.evdev[pair.stored] = static_cast<int16_t>(pair.evdev);
    }
    return tables;
}

constexpr Tables tables = makeTables();

constexpr int x11Offset = 8;

} // namespace

std::optional<int64_t> fromEvdev(int evdevCode)
{
    if (evdevCode < 0 || evdevCode >= evdevLimit || tables.stored[evdevCode] < 0)
        return std::nullopt;
    return tables.stored[evdevCode];
}

std::optional<int64_t> fromX11(int x11Keycode) { return fromEvdev(x11Keycode - x11Offset); }

std::optional<int> toX11(int64_t storedCode)
{
    if (storedCode < 0 || storedCode >= storedLimit || tables.evdev[storedCode] < 0)
        return std::nullopt;
    return tables.evdev[storedCode] + x11Offset;
}

uint64_t modifierFlagsFromX11(uint32_t x11State)
{
    // X11 core masks: Shift 1, Lock 2, Control 4, Mod1 8, Mod4 64, Mod5 128.
    uint64_t flags = 0;
    if (x11State & 0x01)
        flags |= ModifierFlag::shift;
    if (x11State & 0x02)
        flags |= ModifierFlag::capsLock;
    if (x11State & 0x04)
        flags |= ModifierFlag::control;
    if (x11State & 0x08)
        flags |= ModifierFlag::option;
    if (x11State & 0x40)
        flags |= ModifierFlag::command;
    if (x11State & 0x80)
        flags |= ModifierFlag::altGraph;
    return flags;
}

} // namespace vido::KeyCodes
