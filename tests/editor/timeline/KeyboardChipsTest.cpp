#include "editor/timeline/KeyboardChips.h"

#include "platform/input/KeyCodes.h"
#include "platform/input/KeyboardLayouts.h"

#include <gtest/gtest.h>

using namespace vido;
using KeyboardChips::Chip;
using KeyboardChips::Placed;

namespace {

RecordedInputEvent keyDown(double seconds, std::optional<int64_t> code, uint64_t modifiers,
                           std::optional<QString> layout = QStringLiteral("de"))
{
    RecordedInputEvent event;
    event.seconds = seconds;
    event.kind = RecordedInputEvent::Kind::keyDown;
    event.code = code;
    event.modifiers = modifiers;
    event.layoutID = std::move(layout);
    return event;
}

constexpr int64_t keyS = 1;
constexpr int64_t keyA = 0;
constexpr int64_t keyYPosition = 16; // Z on a German keyboard
constexpr int64_t returnKey = 36;

} // namespace

TEST(KeyboardChips, LabelsOfRecordedPresses)
{
    const auto layouts = KeyboardLayouts::real().layouts({QStringLiteral("de")});
    ASSERT_TRUE(layouts.contains(QStringLiteral("de"))) << "xkbcommon's German layout";
    struct Case {
        const char* name;
        RecordedInputEvent event;
        std::optional<const char*> label;
    };
    const QList<Case> cases{
        {"Ctrl+S", keyDown(1, keyS, ModifierFlag::control), "⌃  S"},
        {"Ctrl+Alt+Z", keyDown(1, keyYPosition, ModifierFlag::control | ModifierFlag::option), "⌃ ⌥  Z"},
        {"Return", keyDown(1, returnKey, 0), "↩"},
        {"Shift+Return", keyDown(1, returnKey, ModifierFlag::shift), "⇧  ↩"},
        {"Ctrl without a layout id", keyDown(1, keyS, ModifierFlag::control, std::nullopt), "⌃  ·"},
        {"Ctrl with an unknown layout", keyDown(1, keyS, ModifierFlag::control, QStringLiteral("xx")), "⌃  ·"},
        {"a plain letter", keyDown(1, keyA, 0), std::nullopt},
        {"Shift and a letter", keyDown(1, keyA, ModifierFlag::shift), std::nullopt},
        {"no code", keyDown(1, std::nullopt, ModifierFlag::control), std::nullopt},
    };
    for (const Case& c : cases) {
        const KeyboardChips::Built built = KeyboardChips::buildChips({c.event}, layouts);
        EXPECT_EQ(built.times, QList<double>{1}) << c.name << ": every key down has its time";
        if (c.label)
            EXPECT_EQ(built.chips, (QList<Chip>{Chip{1, QString::fromUtf8(*c.label)}})) << c.name;
        else
            EXPECT_TRUE(built.chips.isEmpty()) << c.name;
    }

    RecordedInputEvent up = keyDown(2, keyS, ModifierFlag::control);
    up.kind = RecordedInputEvent::Kind::keyUp;
    up.layoutID = QStringLiteral("us");
    EXPECT_TRUE(KeyboardChips::buildChips({up}, layouts).times.isEmpty());
    EXPECT_EQ(KeyboardChips::layoutIDs({up, keyDown(1, keyS, 0), keyDown(1, keyS, 0, std::nullopt)}),
              (QSet<QString>{QStringLiteral("us"), QStringLiteral("de")}));
}

TEST(KeyboardChips, PlacementThinsCrowdedChipsAndSkipsHiddenOnes)
{
    const QList<Chip> chips{{1.0, "a"}, {1.2, "b"}, {1.4, "c"}};
    struct Case {
        const char* name;
        QSet<double> hidden;
        double width;
        double duration;
        QList<Placed> placed;
    };
    const QList<Case> cases{
        {"crowded", {}, 1000, 10, {{100, "a"}, {140, "c"}}},
        {"first hidden", {1.0}, 1000, 10, {{120, "b"}}},
        {"past the width", {}, 130, 1.3, {{100, "a"}}},
        {"no duration", {}, 1000, 0, {}},
    };
    for (const Case& c : cases) {
        const auto placed = KeyboardChips::placedChips(chips, c.hidden, c.width, c.duration);
        ASSERT_EQ(placed.size(), c.placed.size()) << c.name;
        for (qsizetype i = 0; i < placed.size(); ++i) {
            EXPECT_NEAR(placed[i].x, c.placed[i].x, 1e-9) << c.name;
            EXPECT_EQ(placed[i].label, c.placed[i].label) << c.name;
        }
    }
}

TEST(KeyboardChips, NearestPressAndWhereDeletingIsOffered)
{
    EXPECT_FALSE(KeyboardChips::nearestKeyTime({}, 3));
    EXPECT_EQ(KeyboardChips::nearestKeyTime({1, 3, 5}, 4), 3) << "the earlier on a tie";
    EXPECT_EQ(KeyboardChips::nearestKeyTime({1, 3, 5}, 100), 5);

    EXPECT_TRUE(KeyboardChips::canDeleteNear(0.31, 0, 1000, 10)) << "31 pt at 100 pt/s";
    EXPECT_FALSE(KeyboardChips::canDeleteNear(10.32, 10, 1000, 10)) << "32 pt"; EXPECT_FALSE(KeyboardChips::canDeleteNear(0, 10.32, 1000, 10));
    EXPECT_FALSE(KeyboardChips::canDeleteNear(300, 10, 1000, 600)) << "minutes away";
}
