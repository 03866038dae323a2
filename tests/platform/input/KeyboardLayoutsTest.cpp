#include "platform/input/KeyCodes.h"
#include "platform/input/KeyboardLayouts.h"

using namespace vido;

namespace {

// Stored codes of the keys the tests press.
constexpr int64_t keyQ = 12, keyE = 14, keyY = 16, key2 = 19, keyZ = 6, keyEqual = 24;
constexpr int64_t keyCircumflex = 10, keyLessGreater = 50; // ISO board

KeyboardLayout load(const QString& id)
{
    const auto layouts = KeyboardLayouts::real().layouts({ id });
    EXPECT_TRUE(layouts.contains(id)) << id.toStdString();
    return layouts.value(id);
}

QString typed(const KeyboardLayout& layout, std::initializer_list<std::pair<int64_t, uint64_t>> keys)
{
    uint32_t dead = 0;
    QString text;
    for (const auto& [code, flags] : keys)
        text += layout.translate(code, flags, dead).value_or(QStringLiteral("∅"));
    return text;
}

} // namespace

TEST(KeyboardLayouts, GermanKeysGiveTheCharactersPrintedOnThem)
{
    const KeyboardLayout german = load(QStringLiteral("de"));
    uint32_t dead = 0;
    const struct {
        int64_t code;
        uint64_t flags;
        const char* text;
    } cases[] = {
        { keyZ, 0, "y" },
        { keyY, 0, "z" },
        { keyY, ModifierFlag::shift, "Z" },
        { key2, ModifierFlag::shift, "\"" },
        { keyQ, ModifierFlag::altGraph, "@" },
        { keyE, ModifierFlag::altGraph, "€" },
        { keyQ, ModifierFlag::capsLock, "q" }, // Caps Lock is not applied
        { keyQ, ModifierFlag::control | ModifierFlag::command, "q" },
        { keyLessGreater, 0, "<" },
        { keyLessGreater, ModifierFlag::altGraph, "|" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(german.translate(c.code, c.flags, dead), QString::fromUtf8(c.text)) << c.text;
        EXPECT_EQ(dead, 0u);
    }
}

TEST(KeyboardLayouts, DeadKeysWaitForTheNextKey)
{
    const KeyboardLayout german = load(QStringLiteral("de"));
    uint32_t dead = 0;
    EXPECT_EQ(german.translate(keyCircumflex, 0, dead), QString());
    EXPECT_NE(dead, 0u);
    EXPECT_EQ(german.translate(keyE, 0, dead), QStringLiteral("ê"));
    EXPECT_EQ(dead, 0u);

    EXPECT_EQ(typed(german, { { keyEqual, 0 }, { keyE, 0 } }), QStringLiteral("é"));
    EXPECT_EQ(typed(german, { { keyEqual, ModifierFlag::shift }, { keyE, ModifierFlag::shift } }), QStringLiteral("È"));
    // A letter that does not combine follows the accent on its own.
    EXPECT_EQ(typed(german, { { keyCircumflex, 0 }, { keyQ, 0 } }), QStringLiteral("^q"));
    // Without dead keys the accent comes at once.
    EXPECT_EQ(typed(load(QStringLiteral("de(nodeadkeys)")), { { keyCircumflex, 0 } }), QStringLiteral("^"));
}

TEST(KeyboardLayouts, OlderIdentifiersAreMappedAndUnknownOnesSkipped)
{
    const QString older = QStringLiteral("com.apple.keylayout.German");
    const QSet<QString> ids{ older, QStringLiteral("com.apple.keylayout.Klingon"), QStringLiteral("nosuchlayout"),
                             QStringLiteral("../../etc/passwd"), QString(), QStringLiteral("us") };
    const auto layouts = KeyboardLayouts::real().layouts(ids);
    EXPECT_EQ(QSet<QString>(layouts.keyBegin(), layouts.keyEnd()), (QSet<QString>{ older, QStringLiteral("us") }));
    uint32_t dead = 0;
    EXPECT_EQ(layouts.value(older).translate(keyZ, 0, dead), QStringLiteral("y"));
    EXPECT_EQ(layouts.value(QStringLiteral("us")).translate(keyZ, 0, dead), QStringLiteral("z"));
    EXPECT_TRUE(KeyboardLayouts::real().layouts({}).isEmpty());
}

TEST(KeyboardLayouts, CodesWithoutAKeyTranslateToNothing)
{
    const KeyboardLayout us = load(QStringLiteral("us"));
    uint32_t dead = 0;
    EXPECT_EQ(us.translate(128, 0, dead), std::nullopt);
    EXPECT_EQ(us.translate(-1, 0, dead), std::nullopt);
    EXPECT_EQ(us.translate(52, 0, dead), std::nullopt);
    EXPECT_EQ(KeyboardLayout().translate(keyQ, 0, dead), std::nullopt);
}

TEST(KeyboardLayoutIDs, RulesNamesGiveTheActiveGroupsIdentifier)
{
    const QByteArray property("evdev\0pc105\0de,us\0nodeadkeys,\0grp:alt_shift_toggle\0", 49);
    EXPECT_EQ(KeyboardLayoutIDs::fromRulesNames(property, 0), QStringLiteral("de(nodeadkeys)"));
    EXPECT_EQ(KeyboardLayoutIDs::fromRulesNames(property, 1), QStringLiteral("us"));
    EXPECT_EQ(KeyboardLayoutIDs::fromRulesNames(property, 2), std::nullopt);
    EXPECT_EQ(KeyboardLayoutIDs::fromRulesNames(QByteArray("evdev"), 0), std::nullopt);
}

TEST(KeyboardLayouts, TheDisplaysLayoutIsReported)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no X display";
    const auto id = KeyboardLayouts::real().currentLayoutID();
    ASSERT_TRUE(id.has_value());
    EXPECT_TRUE(KeyboardLayoutIDs::xkbNames(*id).has_value()) << id->toStdString();
}
