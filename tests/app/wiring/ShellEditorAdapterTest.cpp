#include "app/wiring/ShellEditorAdapter.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace vido;

TEST(ShellEditorAdapter, TheShellHearsEverySessionChangeItShows)
{
    EditorSession session;
    ShellEditorAdapter shell(session);
    QSignalSpy changes(&shell.changes, &ChangeNotifier::changed);
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"status", [&] { session.setStatus(QStringLiteral("Gesichert.")); }},
        {"busy", [&] { session.setBusy(true, QStringLiteral("Export")); }},
        {"palette", [&] { session.setShowingCommands(true); }},
        {"transcript", [&] { session.setShowingTranscript(true); }},
    };
    for (const auto& [name, write] : writes) {
        changes.clear();
        write();
        EXPECT_GE(changes.count(), 1) << name;
    }
    EXPECT_TRUE(shell.busy());
    EXPECT_EQ(shell.busyActivity(), QStringLiteral("Export"));
    EXPECT_TRUE(shell.showingCommands());
}
