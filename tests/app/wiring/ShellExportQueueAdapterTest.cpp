#include "app/wiring/ShellExportQueueAdapter.h"

#include "base/Cancelled.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vido;

// The quit flow sees waiting and running jobs as active and cancels through
// the adapter.
TEST(ShellExportQueueAdapter, TheQuitFlowSeesAndCancelsTheQueuesJobs)
{
    QTemporaryDir dir;
    ExportJobs jobs;
    jobs.run = [](const ExportRequest&, std::stop_token stop, const ExportJobs::Progress&) -> bool {
        while (!stop.stop_requested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        throw Cancelled();
    };
    ExportQueue queue(1, jobs);
    ShellExportQueueAdapter shell(queue);
    ExportRequest first;
    first.destination = dir.filePath(QStringLiteral("A.mp4"));
    ExportRequest second;
    second.destination = dir.filePath(QStringLiteral("B.mp4"));
    queue.enqueue({first, second});

    EXPECT_EQ(shell.activeCount(), 2);
    const QList<ExportEntryState> states = shell.entries();
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states[1].state, ExportState::Waiting);

    shell.cancel(states[1].id);
    EXPECT_EQ(shell.entries()[1].state, ExportState::Cancelled);
    EXPECT_EQ(shell.activeCount(), 1);
}

// The editor's queue badge reads each job's progress and hears every change.
TEST(ShellExportQueueAdapter, ProgressAndChangesReachTheBadge)
{
    QTemporaryDir dir;
    ExportJobs jobs;
    jobs.run = [](const ExportRequest&, std::stop_token stop, const ExportJobs::Progress& progress) -> bool {
        progress(6, 0.45);
        while (!stop.stop_requested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        throw Cancelled();
    };
    ExportQueue queue(1, jobs);
    ShellExportQueueAdapter shell(queue);
    int changes = 0;
    QObject::connect(&shell.changes, &ChangeNotifier::changed, [&] { ++changes; });
    ExportRequest request;
    request.destination = dir.filePath(QStringLiteral("A.mp4"));
    queue.enqueue({request});
    EXPECT_GT(changes, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shell.entries()[0].progress == 0.45; }, 5000));
    shell.cancel(shell.entries()[0].id);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shell.activeCount() == 0; }, 5000));
}
