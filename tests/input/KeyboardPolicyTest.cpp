#include "input/KeyboardPolicy.h"

#include "PressedKeys.h"

using namespace vido;
using namespace vido::test;
using Mode = KeyboardRecordingMode;

namespace {

const std::optional<QString> editor = QStringLiteral("gedit");

} // namespace

TEST(KeyboardPolicy, ModesKeepTheirKeys)
{
    const QSet<QString>& blocked = KeyboardPolicy::defaultBlockedBundles();
    const struct {
        Mode mode;
        int64_t code;
        uint64_t flags;
        bool kept;
    } cases[] = {
        { Mode::shortcuts, keyA, 0, false },
        { Mode::shortcuts, keyA, shift, false },
        { Mode::shortcuts, keyA, ModifierFlag::capsLock, false },
        { Mode::shortcuts, keyA, ModifierFlag::altGraph, false },
        { Mode::shortcuts, keyA, command, true },
        { Mode::shortcuts, keyA, control, true },
        { Mode::shortcuts, keyA, option, true },
        { Mode::shortcuts, keyEscape, 0, true },
        { Mode::shortcuts, keyF12, 0, true },
        { Mode::shortcuts, keyReturn, shift, true },
        { Mode::shortcuts, keySpace, 0, false },
        { Mode::all, keyA, 0, true },
        { Mode::all, keySpace, ModifierFlag::altGraph, true },
        { Mode::off, keyA, command, false },
        { Mode::off, keyEscape, 0, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyboardPolicy::keepsKey(c.mode, c.code, c.flags, false, editor, blocked), c.kept)
            << rawValue(c.mode) << " " << c.code << " " << c.flags;
}

TEST(KeyboardPolicy, BlockedApplicationsProtectedFieldsAndUnknownAppsKeepNothing)
{
    QSet<QString> blocked = KeyboardPolicy::defaultBlockedBundles();
    blocked.insert(QStringLiteral("org.example.bank"));
    for (const char* bundle : { "KeePassXC", "com.1Password.1password", "Seahorse", "org.example.bank" })
        EXPECT_FALSE(KeyboardPolicy::keepsKey(Mode::all, keyA, command, false, QString::fromLatin1(bundle), blocked))
            << bundle;
    EXPECT_FALSE(KeyboardPolicy::keepsKey(Mode::all, keyA, 0, false, std::nullopt, blocked));
    EXPECT_FALSE(KeyboardPolicy::keepsKey(Mode::all, keyA, 0, true, editor, blocked));
    EXPECT_TRUE(KeyboardPolicy::keepsKey(Mode::all, keyA, 0, false, editor, blocked));
}

TEST(KeyboardPolicy, ChordsAndTheirLabels)
{
    EXPECT_EQ(KeyboardPolicy::chordLabel(control | option | shift | command, QStringLiteral("K")),
              QStringLiteral("⌃ ⌥ ⇧ ◆ K"));
    EXPECT_EQ(KeyboardPolicy::chordLabel(shift | command, QStringLiteral("Z")), QStringLiteral("⇧ ◆ Z"));
    EXPECT_EQ(KeyboardPolicy::chordLabel(ModifierFlag::capsLock | ModifierFlag::altGraph, QStringLiteral("@")),
              QStringLiteral("@"));
    EXPECT_TRUE(KeyboardPolicy::hasCommandModifier(control));
    EXPECT_FALSE(KeyboardPolicy::hasCommandModifier(shift | ModifierFlag::capsLock | ModifierFlag::altGraph));
}

TEST(KeyboardPolicy, SpecialKeysHaveTheirLabels)
{
    const auto& labels = KeyboardPolicy::specialKeyLabels();
    EXPECT_EQ(labels.size(), 34);
    EXPECT_EQ(labels.value(keyReturn), QStringLiteral("↩"));
    EXPECT_EQ(labels.value(76), QStringLiteral("⌤"));
    EXPECT_EQ(labels.value(90), QStringLiteral("F20"));
    EXPECT_FALSE(labels.contains(keySpace));
    EXPECT_FALSE(labels.contains(keyK));
}
