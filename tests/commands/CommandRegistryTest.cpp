#include "commands/CommandRegistry.h"

#include <gtest/gtest.h>

using namespace vido;

TEST(CommandRegistry, IdsAreUniqueAndADisabledCommandDoesNotRun)
{
    bool enabled = false;
    int runs = 0;
    CommandRegistry registry;
    ASSERT_TRUE(registry.add({.id = QStringLiteral("split"),
                              .title = QStringLiteral("Teilen"),
                              .shortcut = QKeySequence(Qt::Key_S),
                              .run = [&runs] { ++runs; },
                              .enabled = [&enabled] { return enabled; }}));
    EXPECT_FALSE(registry.add({QStringLiteral("split"), QStringLiteral("Doppelt"), {}, [] {}})) << "ids are unique";
    EXPECT_EQ(registry.commands().size(), 1);
    EXPECT_EQ(registry.find(QStringLiteral("split"))->title, QStringLiteral("Teilen"));

    EXPECT_FALSE(registry.run(QStringLiteral("split")));
    EXPECT_FALSE(registry.forPlainKey(Qt::Key_S, {CommandContext::application}));
    EXPECT_EQ(runs, 0);
    enabled = true;
    EXPECT_TRUE(registry.run(QStringLiteral("split")));
    EXPECT_FALSE(registry.run(QStringLiteral("unknown")));
    EXPECT_EQ(runs, 1);
}

TEST(CommandRegistry, APlainKeyFindsItsCommandInTheActiveContextsOnly)
{
    CommandRegistry registry;
    const auto add = [&](const char* id, QKeySequence key, CommandContext context, bool repeats = false) {
        registry.add({.id = QString::fromLatin1(id),
                      .title = QString::fromLatin1(id),
                      .shortcut = key,
                      .run = [] {},
                      .context = context,
                      .repeats = repeats});
    };
    add("split", QKeySequence(Qt::Key_S), CommandContext::timeline);
    add("step", QKeySequence(Qt::Key_Right), CommandContext::stage, true);
    add("save", QKeySequence(Qt::CTRL | Qt::Key_S), CommandContext::application);
    add("help", QKeySequence(Qt::SHIFT | Qt::Key_H), CommandContext::application);
    struct Case {
        const char* name;
        QKeyCombination key;
        QList<CommandContext> active;
        bool repeat;
        const char* found; // empty: none
    };
    using enum CommandContext;
    const Case cases[] = {
        {"in its context", Qt::Key_S, {application, timeline}, false, "split"},
        {"outside it", Qt::Key_S, {application, stage}, false, ""},
        {"with Shift it is another key", Qt::SHIFT | Qt::Key_S, {timeline}, false, ""},
        {"a Shift shortcut", Qt::SHIFT | Qt::Key_H, {application}, false, "help"},
        {"a Ctrl shortcut is the menus'", Qt::CTRL | Qt::Key_S, {application, timeline}, false, ""},
        {"a keypad arrow", Qt::KeypadModifier | Qt::Key_Right, {stage}, false, "step"},
        {"a held arrow repeats", Qt::Key_Right, {stage}, true, "step"},
        {"a held letter does not", Qt::Key_S, {timeline}, true, ""},
    };
    for (const Case& c : cases) {
        const Command* command = registry.forPlainKey(c.key, c.active, c.repeat);
        EXPECT_EQ(command ? command->id : QString(), QString::fromLatin1(c.found)) << c.name;
    }
}
