#include "input/LiveDrawingInput.h"
#include "input/PromptShortcut.h"
#include "platform/input/KeyCodes.h"

using namespace vido;

TEST(PromptShortcut, MatchesOnlyOptionWithItsKeys)
{
    const uint64_t option = ModifierFlag::option;
    const struct {
        int64_t code;
        uint64_t flags;
        bool matches;
    } cases[] = {
        { 126, option, true },  { 125, option, true }, { 49, option | ModifierFlag::capsLock, true },
        { 49, option | ModifierFlag::shift, false }, { 49, 0, false }, { 124, option, false },
        { 49, option | ModifierFlag::command, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PromptShortcuts::matches(c.code, c.flags), c.matches) << c.code << " " << c.flags;
    for (const PromptShortcut s : PromptShortcuts::all)
        EXPECT_EQ(PromptShortcuts::fromHotKeyID(PromptShortcuts::hotKeyID(s)), s);
    EXPECT_EQ(PromptShortcuts::fromHotKeyID(6), std::nullopt);
}

TEST(LiveDrawingInput, SuppressesClicksAndKeysOnlyWhileDrawing)
{
    EXPECT_FALSE(LiveDrawingInput::suppresses(true));
    LiveDrawingInput::setActive(true);
    EXPECT_TRUE(LiveDrawingInput::suppresses(true));
    EXPECT_FALSE(LiveDrawingInput::suppresses(false));
    LiveDrawingInput::setActive(false);
    EXPECT_FALSE(LiveDrawingInput::suppresses(true));
    EXPECT_EQ(LiveDrawingShortcuts::fromRawValue(QStringLiteral("d")), std::nullopt);
}
