#include "platform/input/X11EventMapping.h"
#include "platform/input/KeyCodes.h"

using namespace vido;
using namespace vido::X11EventMapping;
using Type = TapEvent::Type;

namespace {

constexpr uint64_t now = 5'000'000'000; // host ticks
const QSet<uint8_t> modifierKeys{ 37, 50, 64, 108 }; // Control_L, Shift_L, Alt_L, AltGr

std::optional<TapEvent> mapped(CoreType type, uint8_t detail, uint16_t state = 0, uint32_t time = uint32_t(now))
{
    ClickCounter clicks(400, 5);
    return map(CoreEvent{ type, detail, time, 10, 20, state }, now, modifierKeys, clicks);
}

} // namespace

TEST(X11EventMapping, ButtonsScrollsAndKeys)
{
    const struct {
        const char* name;
        CoreType type;
        uint8_t detail;
        uint16_t state;
        std::optional<Type> result;
        int64_t button = 0;
        double scrollX = 0, scrollY = 0;
        int64_t keyCode = 0;
        uint64_t flags = 0;
    } cases[] = {
        { "left", CoreType::buttonPress, 1, 0, Type::buttonDown, 0 },
        { "right", CoreType::buttonPress, 3, 0, Type::buttonDown, 1 },
        { "middle", CoreType::buttonPress, 2, 0, Type::buttonDown, 2 },
        { "back", CoreType::buttonRelease, 8, 0, Type::buttonUp, 3 },
        { "forward", CoreType::buttonPress, 9, 0, Type::buttonDown, 4 },
        { "button 10", CoreType::buttonPress, 10, 0, std::nullopt },
        { "wheel up", CoreType::buttonPress, 4, 0, Type::scroll, 0, 0, 10 },
        { "wheel down", CoreType::buttonPress, 5, 0, Type::scroll, 0, 0, -10 },
        { "wheel left", CoreType::buttonPress, 6, 0, Type::scroll, 0, 10, 0 },
        { "wheel right", CoreType::buttonPress, 7, 0, Type::scroll, 0, -10, 0 },
        { "wheel release", CoreType::buttonRelease, 4, 0, std::nullopt },
        { "Ctrl+S", CoreType::keyPress, 39, 0x04, Type::keyDown, 0, 0, 0, 1, ModifierFlag::control },
        { "Super+S", CoreType::keyPress, 39, 0x40, Type::keyDown, 0, 0, 0, 1, ModifierFlag::command },
        { "AltGr+Q", CoreType::keyPress, 24, 0x80, Type::keyDown, 0, 0, 0, 12, ModifierFlag::altGraph },
        { "a modifier key", CoreType::keyPress, 37, 0, std::nullopt },
        { "a key without a stored code", CoreType::keyPress, 255, 0, std::nullopt },
        { "key release", CoreType::keyRelease, 39, 0, std::nullopt },
        { "motion with a button held", CoreType::motion, 0, 0x100 | 0x01, Type::move, 0, 0, 0, 0,
          ModifierFlag::shift },
    };
    for (const auto& c : cases) {
        const auto event = mapped(c.type, c.detail, c.state);
        ASSERT_EQ(event.has_value(), c.result.has_value()) << c.name;
        if (!event)
            continue;
        EXPECT_EQ(event->type, *c.result) << c.name;
        EXPECT_EQ(event->button, c.button) << c.name;
        EXPECT_EQ(event->scrollX, c.scrollX) << c.name;
        EXPECT_EQ(event->scrollY, c.scrollY) << c.name;
        EXPECT_EQ(event->keyCode, c.keyCode) << c.name;
        EXPECT_EQ(event->flags, c.flags) << c.name;
        EXPECT_EQ(event->location, QPointF(10, 20)) << c.name;
        EXPECT_EQ(event->targetPID, 0) << c.name;
    }
}

TEST(X11EventMapping, ClicksCountWithinIntervalAndDistance)
{
    ClickCounter clicks(400, 5);
    const struct {
        int64_t button;
        uint64_t at;
        QPointF where;
        int64_t count;
    } presses[] = {
        { 0, 1000, { 100, 100 }, 1 }, { 0, 1300, { 103, 98 }, 2 }, { 0, 1700, { 103, 98 }, 3 },
        { 0, 2101, { 103, 98 }, 1 },  // too slow
        { 0, 2200, { 110, 98 }, 1 },  // too far
        { 1, 2300, { 110, 98 }, 1 },  // another button
        { 0, 2400, { 110, 98 }, 1 },
    };
    for (const auto& p : presses)
        EXPECT_EQ(clicks.press(p.button, p.at, p.where), p.count) << p.at;
}

TEST(X11EventMapping, ServerTimesWidenAcrossTheWrap)
{
    const uint64_t wrap = uint64_t(1) << 32;
    const struct {
        uint32_t server;
        uint64_t host;
        uint64_t widened;
    } cases[] = {
        { 1000, 1005, 1000 },
        { 1010, 1005, 1010 },
        { 0xFFFFFFF0u, wrap + 5, wrap - 16 },  // just before the wrap, read after it
        { 3, wrap - 2, wrap + 3 },             // just after the wrap, read before it
        { 5, 5 * wrap + 7, 5 * wrap + 5 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(widenServerTime(c.server, c.host), c.widened) << c.server << " " << c.host;
}
