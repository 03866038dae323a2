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
    EXPECT_FALSE(LiveDrawingInput::suppresses(true, 1500));
    LiveDrawingInput::setActive(true, 1000);
    EXPECT_TRUE(LiveDrawingInput::suppresses(true));
    EXPECT_TRUE(LiveDrawingInput::suppresses(true, 1500));
    EXPECT_FALSE(LiveDrawingInput::suppresses(false, 1500));
    LiveDrawingInput::setActive(false, 2000);
    EXPECT_FALSE(LiveDrawingInput::suppresses(true));
    // Judged by when they happened, however late they come.
    const std::pair<uint64_t, bool> events[] = {{999, false}, {1000, true}, {2000, true}, {2001, false}};
    for (const auto& [at, suppressed] : events)
        EXPECT_EQ(LiveDrawingInput::suppresses(true, at), suppressed) << at;
    EXPECT_EQ(LiveDrawingShortcuts::fromRawValue(QStringLiteral("d")), std::nullopt);
}
