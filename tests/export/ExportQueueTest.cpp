#include "export/ExportQueue.h"
#include "export/ScriptedExportJobs.h"

#include "base/Cancelled.h"
#include "base/Error.h"
#include "composition/MovieWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <random>

using namespace vido;
using State = ExportQueue::State;
using test::ScriptedJobs;

namespace {

bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

class ExportQueueTest : public ::testing::Test {
protected:
    ExportRequest request(const QString& name, bool audio = false)
    {
        ExportRequest r;
        r.source = source;
        r.destination = dir.filePath(name);
        if (audio)
            r.audio = AudioFileExport();
        return r;
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    static QList<State> states(const ExportQueue& queue)
    {
        QList<State> list;
        for (const auto& e : queue.entries())
            list.append(e.state);
        return list;
    }
    bool waitForStates(const ExportQueue& queue, const QList<State>& expected)
    {
        return waitFor([&] { return states(queue) == expected; });
    }

    QTemporaryDir dir;
    std::shared_ptr<BatchExportSource> source =
        std::make_shared<BatchExportSource>("/takes/Demo.mov", EditingProject(), nullptr, nullptr);
    ScriptedJobs jobs;
};

} // namespace

TEST_F(ExportQueueTest, LimitIsOneOrTwo)
{
    for (const auto& [given, expected] : {std::pair{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {5, 2}})
        EXPECT_EQ(ExportQueue(given, jobs.jobs()).limit(), expected) << given;
}

TEST_F(ExportQueueTest, TwoAtATimeFirstInFirstOutAndEachResultKept)
{
    ExportQueue queue(2, jobs.jobs());
    const QStringList names = queue.enqueue({request("A.mp4"), request("B.mp4"), request("C.mp4")});
    EXPECT_EQ(names, (QStringList{path("A.mp4"), path("B.mp4"), path("C.mp4")}));
    ASSERT_TRUE(waitFor([&] { return jobs.starts(path("A.mp4")) && jobs.starts(path("B.mp4")); }));
    EXPECT_EQ(states(queue), (QList{State::running, State::running, State::waiting}));

    jobs.end(path("B.mp4"), ScriptedJobs::End::completeLimited);
    ASSERT_TRUE(waitForStates(queue, {State::running, State::completed, State::running}));
    jobs.end(path("A.mp4"), ScriptedJobs::End::complete);
    jobs.end(path("C.mp4"), ScriptedJobs::End::fail);
    ASSERT_TRUE(waitForStates(queue, {State::completed, State::completed, State::failed}));

    EXPECT_EQ(queue.entries()[2].message, "Platte voll.");
    EXPECT_EQ(queue.entries()[1].progress, 1.0);
    ASSERT_EQ(queue.results().size(), 2);
    EXPECT_EQ(queue.results()[0].file, path("B.mp4"));
    EXPECT_TRUE(queue.results()[0].normalizationLimited);
    EXPECT_EQ(queue.results()[0].source, "/takes/Demo.mov");
    EXPECT_FALSE(queue.results()[1].normalizationLimited);
    EXPECT_EQ(queue.activeCount(), 0);
}

TEST_F(ExportQueueTest, AStallBesideAnotherJobRerunsAloneOnceThenFails)
{
    ExportQueue queue(2, jobs.jobs());
    queue.enqueue({request("A.mp4"), request("B.mp4")});
    ASSERT_TRUE(waitFor([&] { return jobs.starts(path("A.mp4")) && jobs.starts(path("B.mp4")); }));
    jobs.report(path("A.mp4"), 6, 0.4);
    ASSERT_TRUE(waitFor([&] { return queue.entries()[0].progress == 0.4; }));

    jobs.end(path("A.mp4"), ScriptedJobs::End::stall);
    ASSERT_TRUE(waitForStates(queue, {State::waiting, State::running}));
    EXPECT_EQ(queue.entries()[0].progress, 0.0);
    // Later jobs go ahead of the rerun, and it waits until nothing runs.
    queue.enqueue({request("C.mp4")});
    ASSERT_TRUE(waitForStates(queue, {State::waiting, State::running, State::running}));
    jobs.end(path("B.mp4"), ScriptedJobs::End::complete);
    ASSERT_TRUE(waitForStates(queue, {State::waiting, State::completed, State::running}));
    jobs.end(path("C.mp4"), ScriptedJobs::End::complete);
    ASSERT_TRUE(waitForStates(queue, {State::running, State::completed, State::completed}));
    ASSERT_TRUE(waitFor([&] { return jobs.starts(path("A.mp4")) == 2; }));

    // Nothing joins the job that runs alone.
    queue.enqueue({request("D.mp4")});
    QCoreApplication::processEvents();
    EXPECT_EQ(queue.entries()[3].state, State::waiting);

    jobs.end(path("A.mp4"), ScriptedJobs::End::stall);
    ASSERT_TRUE(waitForStates(queue, {State::failed, State::completed, State::completed, State::running}));
    EXPECT_EQ(queue.entries()[0].message, MovieWriter::PipelineError(std::chrono::seconds(30)).message());
    EXPECT_EQ(queue.entries()[0].destination, path("A.mp4"));
    jobs.end(path("D.mp4"), ScriptedJobs::End::complete);
    ASSERT_TRUE(waitFor([&] { return queue.activeCount() == 0; }));
}

TEST_F(ExportQueueTest, AStallOfAJobThatRanAloneFails)
{
    ExportQueue queue(2, jobs.jobs());
    queue.enqueue({request("A.mp4")});
    ASSERT_TRUE(waitFor([&] { return jobs.starts(path("A.mp4")) == 1; }));
    jobs.end(path("A.mp4"), ScriptedJobs::End::stall);
    ASSERT_TRUE(waitForStates(queue, {State::failed}));
    EXPECT_EQ(jobs.starts(path("A.mp4")), 1);
}

TEST_F(ExportQueueTest, CancelInEveryState)
{
    ExportQueue queue(1, jobs.jobs());
    queue.enqueue({request("A.mp4"), request("B.mp4"), request("C.mp4"), request("D.mp4")});
    ASSERT_TRUE(waitFor([&] { return jobs.starts(path("A.mp4")) == 1; }));

    // A waiting job ends at once and frees its name.
    queue.cancel(queue.entries()[1].id);
    EXPECT_EQ(queue.entries()[1].state, State::cancelled);
    EXPECT_EQ(queue.enqueue({request("B.mp4")}), QStringList{path("B.mp4")});

    // A running job shows cancelling until its thread ends; it counts as
    // active.
    queue.cancel(queue.entries()[0].id);
    EXPECT_EQ(queue.entries()[0].state, State::cancelling);
    EXPECT_EQ(queue.activeCount(), 4);
    ASSERT_TRUE(waitFor([&] { return queue.entries()[0].state == State::cancelled; }));

    // A job that finishes before it notices the stop has completed.
    ASSERT_TRUE(waitFor([&] { return jobs.starts(path("C.mp4")) == 1; }));
    jobs.end(path("C.mp4"), ScriptedJobs::End::ignoreStopAndComplete);
    queue.cancel(queue.entries()[2].id);
    ASSERT_TRUE(waitFor([&] { return !queue.entries()[2].isActive(); }));
    EXPECT_EQ(queue.entries()[2].state, State::completed);

    // A failure noticed after the stop is a cancellation.
    ASSERT_TRUE(waitFor([&] { return jobs.starts(path("D.mp4")) == 1; }));
    queue.cancel(queue.entries()[3].id);
    jobs.end(path("D.mp4"), ScriptedJobs::End::fail);
    ASSERT_TRUE(waitFor([&] { return !queue.entries()[3].isActive(); }));
    EXPECT_EQ(queue.entries()[3].state, State::cancelled);

    // Finished entries and unknown ids are left alone.
    ASSERT_TRUE(waitFor([&] { return jobs.starts(path("B.mp4")) == 1; }));
    jobs.end(path("B.mp4"), ScriptedJobs::End::fail);
    ASSERT_TRUE(waitFor([&] { return queue.activeCount() == 0; }));
    const QList<State> finished = states(queue);
    for (const auto& e : QList(queue.entries()))
        queue.cancel(e.id);
    queue.cancel(Uuid::create());
    EXPECT_EQ(states(queue), finished);
}

TEST_F(ExportQueueTest, ProgressOnlyRisesAndReachesOneOnCompletion)
{
    ExportQueue queue(1, jobs.jobs());
    queue.enqueue({request("A.mp4"), request("A.wav", true)});
    ASSERT_TRUE(waitFor([&] { return jobs.starts(path("A.mp4")) == 1; }));
    const auto progress = [&](qsizetype i) { return queue.entries()[i].progress; };

    jobs.report(path("A.mp4"), 6, 0.6);
    jobs.report(path("A.mp4"), 12, 0.5);
    // Movie frames between every sixth are never posted.
    jobs.report(path("A.mp4"), 13, 0.7);
    jobs.report(path("A.mp4"), 18, 0.55);
    ASSERT_TRUE(waitFor([&] { return progress(0) == 0.6; }));
    jobs.report(path("A.mp4"), 19, 1.0);
    ASSERT_TRUE(waitFor([&] { return progress(0) == 0.999; }));
    jobs.end(path("A.mp4"), ScriptedJobs::End::complete);
    ASSERT_TRUE(waitFor([&] { return progress(0) == 1.0; }));

    // Audio jobs report every fraction.
    ASSERT_TRUE(waitFor([&] { return jobs.starts(path("A.wav")) == 1; }));
    jobs.report(path("A.wav"), 0, 0.3);
    ASSERT_TRUE(waitFor([&] { return progress(1) == 0.3; }));
    jobs.end(path("A.wav"), ScriptedJobs::End::complete);
    ASSERT_TRUE(waitFor([&] { return queue.activeCount() == 0; }));
}

TEST_F(ExportQueueTest, KeepsTheLastEightResultsAndRemovesWhatIsAsked)
{
    ExportQueue queue(1, jobs.jobs());
    QList<ExportRequest> requests;
    for (int i = 1; i <= 9; ++i) {
        requests.append(request(QStringLiteral("%1.mp4").arg(i)));
        jobs.end(path(QStringLiteral("%1.mp4").arg(i)), ScriptedJobs::End::complete);
    }
    queue.enqueue(requests);
    ASSERT_TRUE(waitFor([&] { return queue.activeCount() == 0; }));
    ASSERT_EQ(queue.results().size(), 8);
    EXPECT_EQ(queue.results().first().file, path("2.mp4"));
    EXPECT_EQ(queue.results().last().file, path("9.mp4"));

    queue.removeResult(queue.results()[3].id);
    EXPECT_EQ(queue.results().size(), 7);
    EXPECT_EQ(queue.results()[3].file, path("6.mp4"));
}

TEST_F(ExportQueueTest, RemoveFinishedKeepsTheActiveInOrder)
{
    ExportQueue queue(1, jobs.jobs());
    queue.enqueue({request("A.mp4"), request("B.mp4"), request("C.mp4"), request("D.mp4")});
    ASSERT_TRUE(waitFor([&] { return jobs.starts(path("A.mp4")) == 1; }));
    jobs.end(path("A.mp4"), ScriptedJobs::End::complete);
    jobs.end(path("B.mp4"), ScriptedJobs::End::fail);
    ASSERT_TRUE(waitFor([&] { return jobs.starts(path("C.mp4")) == 1; }));
    // [completed, failed, running, waiting]
    queue.removeFinished();
    ASSERT_EQ(queue.entries().size(), 2);
    EXPECT_EQ(queue.entries()[0].destination, path("C.mp4"));
    EXPECT_EQ(states(queue), (QList{State::running, State::waiting}));
    jobs.end(path("C.mp4"), ScriptedJobs::End::complete);
    jobs.end(path("D.mp4"), ScriptedJobs::End::complete);
    ASSERT_TRUE(waitFor([&] { return queue.activeCount() == 0; }));
}

TEST_F(ExportQueueTest, OnlyFinishedMoviesAskedForGoToTheClipboard)
{
    ExportQueue queue(1, jobs.jobs());
    ExportRequest movie = request("A.mp4");
    movie.settings.copyFile = true;
    ExportRequest audio = request("A.wav", true);
    audio.settings.copyFile = true;
    for (const char* name : {"A.mp4", "A.wav", "B.mp4"})
        jobs.end(path(name), ScriptedJobs::End::complete);
    queue.enqueue({movie, audio, request("B.mp4")});
    ASSERT_TRUE(waitFor([&] { return queue.activeCount() == 0; }));
    EXPECT_EQ(jobs.copied, QStringList{path("A.mp4")});
}

TEST_F(ExportQueueTest, AQueueGoneMidJobStopsItWithoutFinishing)
{
    auto queue = std::make_unique<ExportQueue>(1, jobs.jobs());
    queue->enqueue({request("A.mp4")});
    ASSERT_TRUE(waitFor([&] { return jobs.starts(path("A.mp4")) == 1; }));
    jobs.report(path("A.mp4"), 1, 0.1);
    queue.reset();
    // The job's last events find no queue.
    QCoreApplication::processEvents();
}

TEST_F(ExportQueueTest, NamesAreFreeOnDiskAndAmongQueuedJobs)
{
    ExportQueue queue(1, jobs.jobs());
    QFile(path("Taken.mp4")).open(QIODevice::WriteOnly);
    QFile(path("Sub_de.srt")).open(QIODevice::WriteOnly);
    QFile::link(path("nowhere"), path("Dangling.mp4"));
    ExportRequest subtitled = request("Sub.mp4");
    subtitled.settings.captionFile = CaptionFile::srt;
    ExportRequest audioBesideSubtitles = request("Sub.wav", true);
    audioBesideSubtitles.settings.captionFile = CaptionFile::srt;

    const QStringList names = queue.enqueue({request("Demo.mp4"), request("Demo.mp4"), request("Taken.mp4"),
                                             subtitled, request("Sub.mp4"), audioBesideSubtitles,
                                             request("Dangling.mp4"), request("demo.MP4"),
                                             request(QString::fromUtf8("Mu\xcc\x88nchen.mp4")),
                                             request(QString::fromUtf8("M\xc3\xbcnchen.mp4"))});
    const QStringList expected{path("Demo.mp4"),
                               path("Demo (2).mp4"),
                               path("Taken (2).mp4"),
                               path("Sub (2).mp4"),
                               path("Sub.mp4"),
                               path("Sub.wav"),
                               path("Dangling (2).mp4"),
                               path("demo (3).MP4"),
                               path(QString::fromUtf8("Mu\xcc\x88nchen.mp4")),
                               path(QString::fromUtf8("M\xc3\xbcnchen (2).mp4"))};
    EXPECT_EQ(names.join('\n').toStdString(), expected.join('\n').toStdString());
    for (const auto& e : QList(queue.entries()))
        queue.cancel(e.id);
    ASSERT_TRUE(waitFor([&] { return queue.activeCount() == 0; }));
}

TEST_F(ExportQueueTest, TheFolderIsNamedWithItsLinksResolved)
{
    QDir(dir.path()).mkdir("real");
    QFile::link(path("real"), path("alias"));
    ExportQueue queue(1, jobs.jobs());
    EXPECT_EQ(queue.enqueue({request("alias/Demo.mp4")}), QStringList{path("real/Demo.mp4")});
    queue.cancel(queue.entries()[0].id);
    ASSERT_TRUE(waitFor([&] { return queue.activeCount() == 0; }));
}

TEST_F(ExportQueueTest, RandomCancelsAndEndsAlwaysSettleEveryJobOnce)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        ScriptedJobs scripted;
        ExportQueue queue(2, scripted.jobs());
        QList<ExportRequest> requests;
        for (int i = 0; i < 6; ++i)
            requests.append(request(QStringLiteral("%1-%2.mp4").arg(seed).arg(i)));
        const QStringList names = queue.enqueue(requests);
        QSet<QString> cancelled;
        // Random steps: cancel any entry, or end a running one in any way.
        for (int step = 0; step < 40 && queue.activeCount() > 0; ++step) {
            const qsizetype i = random() % names.size();
            const ExportQueue::Entry entry = queue.entries()[i];
            if (random() % 3 == 0) {
                if (entry.isActive())
                    cancelled.insert(entry.destination);
                queue.cancel(entry.id);
            } else if (entry.state == State::running) {
                scripted.end(entry.destination, ScriptedJobs::End(random() % 4));
            }
            QCoreApplication::processEvents();
        }
        for (const QString& name : names)
            scripted.end(name, ScriptedJobs::End::complete);
        ASSERT_TRUE(waitFor([&] { return queue.activeCount() == 0; })) << seed;
        int completed = 0;
        for (const ExportQueue::Entry& entry : queue.entries()) {
            // Only a cancel ends a job cancelled; a cancelled job may still have completed.
            if (cancelled.contains(entry.destination))
                EXPECT_TRUE(entry.state == State::cancelled || entry.state == State::completed) << seed;
            else
                EXPECT_NE(entry.state, State::cancelled) << seed;
            EXPECT_LE(scripted.starts(entry.destination), 2) << seed;
            completed += entry.state == State::completed;
        }
        EXPECT_EQ(queue.results().size(), completed) << seed;
    }
}
