#include "input/InputClock.h"
#include "input/InputDiagnostics.h"

using namespace vido;
using Unit = InputClock::Unit;
using Reason = InputDiagnostics::Reason;

TEST(InputClock, TicksConvertWithTheTimebaseAndOverflowGivesNothing)
{
    const InputClock clock = InputClock::withRatio(125, 3);
    EXPECT_EQ(clock.nanoseconds(24, Unit::ticks), 1000u);
    EXPECT_EQ(clock.nanoseconds(24, Unit::nanoseconds), 24u);
    EXPECT_EQ(clock.nanoseconds(UINT64_MAX, Unit::nanoseconds), UINT64_MAX);
    EXPECT_EQ(clock.nanoseconds(UINT64_MAX / 10, Unit::ticks), std::nullopt);
    EXPECT_EQ(InputClock::withRatio(0, 0).nanoseconds(7, Unit::ticks), 7u);
    // X server milliseconds.
    EXPECT_EQ(InputClock::timebase().nanoseconds(3, Unit::ticks), 3'000'000u);
}

TEST(InputClock, TheUnitIsTheClockTheStampLiesClosestTo)
{
    const InputClock clock = InputClock::withRatio(125, 3);
    const uint64_t uptime = 500'000'000'000; // 500 s
    const uint64_t ticks = 12'000'000'000;   // 500 s at 24 MHz
    const struct {
        uint64_t stamp;
        uint64_t ticks;
        std::optional<Unit> unit;
    } cases[] = {
        { uptime, ticks + 48'000'000, Unit::nanoseconds }, // ticks 2 s off
        { uptime, ticks - 48'000'000, Unit::nanoseconds },
        { ticks + 24, ticks, Unit::ticks },
        { uptime + 5'000'000'000, uptime + 5'000'000'000 - 120'000'000, std::nullopt }, // 5 s from both clocks
        { 0, ticks, std::nullopt },
        { uptime - 2'000'000'000, UINT64_MAX, Unit::nanoseconds }, // tick distance does not fit
        { uptime - 4'000'000'000, UINT64_MAX, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(clock.detectUnit(c.stamp, uptime, c.ticks), c.unit) << c.stamp;

    const InputClock real = InputClock::timebase();
    EXPECT_EQ(real.detectUnit(InputClock::now(), InputClock::now(), InputClock::hostTicks()), Unit::nanoseconds);
    EXPECT_EQ(real.detectUnit(InputClock::hostTicks(), InputClock::now(), InputClock::hostTicks()), Unit::ticks);
}

TEST(InputDiagnostics, CountsMergeAndReadAsOneGermanLine)
{
    InputDiagnostics take;
    EXPECT_EQ(take.summary(),
              QStringLiteral("Tastatur 0/0, Zeitbasis —; noPermission=0 tapUnavailable=0 timestamp=0 secureInput=0 "
                             "ownApp=0 targetPID=0 blockedBundle=0 notShortcut=0 scope=0 focus=0; Zeiger "
                             "timestamp=0 scope=0; targetPID nur Diagnose"));

    InputDiagnostics segment;
    segment.receivedKeys = 15;
    segment.savedKeys = 12;
    segment.secureOwner = 99;
    segment.unit = Unit::nanoseconds;
    segment.record(Reason::secureInput, true);
    segment.record(Reason::notShortcut, true);
    segment.record(Reason::notShortcut, true);
    for (int i = 0; i < 3; ++i)
        segment.record(Reason::timestamp, false);
    for (int i = 0; i < 40; ++i)
        segment.record(Reason::scope, false);
    take.secureOwner = 5;
    take.merge(segment);
    EXPECT_EQ(take.summary(),
              QStringLiteral("Tastatur 12/15, Zeitbasis nanoseconds; noPermission=0 tapUnavailable=0 timestamp=0 "
                             "secureInput=1 ownApp=0 targetPID=0 blockedBundle=0 notShortcut=2 scope=0 focus=0; "
                             "Zeiger timestamp=3 scope=40; targetPID nur Diagnose"));
    EXPECT_EQ(take.secureOwner, 5);

    InputDiagnostics ticks;
    ticks.unit = Unit::ticks;
    take.merge(ticks);
    EXPECT_EQ(take.unit, Unit::ticks);
    take.merge(InputDiagnostics());
    EXPECT_EQ(take.unit, Unit::ticks);
    EXPECT_EQ(take.keys.at(Reason::notShortcut), 2);
}

TEST(InputDiagnostics, SecureInputBlocksExceptAnotherAppsInShortcutsMode)
{
    using Mode = KeyboardRecordingMode;
    EXPECT_FALSE(InputDiagnostics::secureInputBlocks(false, 5, 5, Mode::all));
    EXPECT_TRUE(InputDiagnostics::secureInputBlocks(true, 5, 6, Mode::all));
    EXPECT_TRUE(InputDiagnostics::secureInputBlocks(true, 5, 5, Mode::shortcuts));
    EXPECT_TRUE(InputDiagnostics::secureInputBlocks(true, std::nullopt, 6, Mode::shortcuts));
    EXPECT_FALSE(InputDiagnostics::secureInputBlocks(true, 5, 6, Mode::shortcuts));
    EXPECT_EQ(InputDiagnostics::secureInputOwner(), std::nullopt);
}
