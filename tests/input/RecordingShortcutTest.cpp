#include "input/RecordingShortcut.h"
#include "platform/input/KeyCodes.h"
#include "platform/settings/SettingsStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <map>

using namespace vido;

namespace {

struct FakeHotKeys final : GlobalHotKeys {
    // Keys other programs hold, by stored code and flags.
    QSet<QPair<int64_t, uint64_t>> heldElsewhere;
    std::map<int, std::pair<int64_t, uint64_t>> registered;
    int registrations = 0;
    Pressed pressed;
    bool registerKey(uint32_t signature, int id, int64_t code, uint64_t flags) override
    {
        EXPECT_EQ(signature, RecordingShortcut::signature);
        ++registrations;
        if (heldElsewhere.contains({ code, flags }))
            return false;
        registered[id] = { code, flags };
        return true;
    }
    void unregisterKey(uint32_t, int id) override { registered.erase(id); }
    void listen(Pressed p) override { pressed = std::move(p); }
};

struct Registry {
    QTemporaryDir dir;
    SettingsStore settings{ dir.filePath(QStringLiteral("settings.json")) };
    FakeHotKeys keys;
    RecordingShortcut shortcut{ keys, settings };
};

constexpr uint64_t commandShift = ModifierFlag::command | ModifierFlag::shift;
constexpr uint64_t controlOption = ModifierFlag::control | ModifierFlag::option;

} // namespace

TEST(RecordingShortcut, AKeyHeldElsewhereIsAConflictWhileTheRestWork)
{
    Registry r;
    r.keys.heldElsewhere.insert({ 19, commandShift });
    r.shortcut.install();
    EXPECT_FALSE(r.shortcut.hasHotKey());
    EXPECT_TRUE(r.shortcut.hasPauseHotKey());
    EXPECT_EQ(r.shortcut.conflicts(), QStringList{ QStringLiteral("⌃⇧2") });
    int paused = 0;
    r.shortcut.pauseAction = [&] { ++paused; };
    r.keys.pressed(RecordingShortcut::signature, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(paused, 1);
}

TEST(RecordingShortcut, PromptKeysAreRegisteredOnceWithTheRecordKeys)
{
    Registry r;
    r.shortcut.updatePromptHotKeys(true);
    r.shortcut.updatePromptHotKeys(true);
    EXPECT_EQ(r.shortcut.promptKeys(), (QList<int>{ 3, 4, 5 }));
    EXPECT_EQ(r.keys.registrations, 5);
    EXPECT_TRUE(r.shortcut.hasHotKey());
    EXPECT_EQ(r.keys.registered.at(5), std::make_pair(int64_t(49), uint64_t(ModifierFlag::option)));
    r.shortcut.updatePromptHotKeys(false);
    EXPECT_EQ(r.keys.registered.count(3), 0u);
    EXPECT_TRUE(r.shortcut.isListening());
}

TEST(RecordingShortcut, ListeningLastsWhileAnyKeyIsRegistered)
{
    Registry r;
    r.keys.heldElsewhere = { { 19, commandShift }, { 35, commandShift } };
    r.shortcut.install();
    EXPECT_FALSE(r.shortcut.isListening());
    r.shortcut.updateDrawingHotKey(true);
    EXPECT_TRUE(r.shortcut.isListening());
    int drawn = 0;
    r.shortcut.drawingAction = [&] { ++drawn; };
    r.keys.pressed(RecordingShortcut::signature, 6);
    QCoreApplication::processEvents();
    EXPECT_EQ(drawn, 1);
    r.shortcut.updateDrawingHotKey(false);
    EXPECT_FALSE(r.shortcut.isListening());
}

TEST(RecordingShortcut, DrawingLetterComesFromTheSetting)
{
    const struct {
        std::optional<QString> setting;
        int64_t code;
    } cases[] = { { std::nullopt, 2 }, { QStringLiteral("F"), 3 }, { QStringLiteral("G"), 5 }, { QStringLiteral("X"), 2 } };
    for (const auto& c : cases) {
        Registry r;
        if (c.setting)
            r.settings.setString(QStringLiteral("LiveDrawingShortcut"), *c.setting);
        r.shortcut.updateDrawingHotKey(true);
        EXPECT_EQ(r.keys.registered.at(6), std::make_pair(c.code, controlOption)) << c.setting.value_or("-").toStdString();
    }
}

TEST(RecordingShortcut, EventsOfOthersAreNotHandled)
{
    Registry r;
    QList<int> performed;
    r.shortcut.action = [&] { performed << 1; };
    r.shortcut.promptAction = [&](PromptShortcut s) { performed << PromptShortcuts::hotKeyID(s); };
    EXPECT_EQ(r.shortcut.handleHotKeyEvent(0x41424344, 1), RecordingShortcut::notHandled);
    EXPECT_EQ(r.shortcut.handleHotKeyEvent(RecordingShortcut::signature, 7), RecordingShortcut::notHandled);
    EXPECT_EQ(r.shortcut.handleHotKeyEvent(RecordingShortcut::signature, 1), 0);
    EXPECT_EQ(r.shortcut.handleHotKeyEvent(RecordingShortcut::signature, 4), 0);
    EXPECT_TRUE(performed.isEmpty()); // actions follow on the event loop
    QCoreApplication::processEvents();
    EXPECT_EQ(performed, (QList<int>{ 1, 4 }));
}
