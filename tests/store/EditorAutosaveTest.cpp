#include "store/EditorAutosave.h"

#include "model/ProjectPackage.h"
#include "store/FakeAutosaveClock.h"
#include "store/ProjectLoad.h"
#include "store/StoreFixtures.h"
#include "support/fs/FaultyFileSystem.h"

#include <QCoroTask>
#include <cerrno>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace vido::test {
namespace {

struct Host final : AutosaveHost {
    EditingProject current = grownProject(0);
    std::optional<QString> open = QStringLiteral("/projects/Demo.btlive/recording.mp4");
    QString status;
    const EditingProject& project() const override { return current; }
    std::optional<QString> url() const override { return open; }
    void setStatus(const QString& text) override { status = text; }
};

// A writer whose saves end when the test says, or after `duration` on the clock.
struct ScriptedWriter {
    struct Call {
        EditingProject project;
        QString url;
        std::shared_ptr<QPromise<EditorAutosave::SaveResult>> promise;
        std::chrono::milliseconds startedAt;
    };
    explicit ScriptedWriter(FakeAutosaveClock& clock, std::optional<std::chrono::milliseconds> duration = {})
        : clock(clock)
        , duration(duration)
    {
    }
    FakeAutosaveClock& clock;
    std::optional<std::chrono::milliseconds> duration;
    QList<Call> calls;
    std::vector<std::unique_ptr<AutosaveClock::Timer>> endings;
    int running = 0;
    int mostRunning = 0;

    EditorAutosave::Writer writer()
    {
        return [this](EditingProject project, QString url, std::optional<SaveBaseline>) {
            auto promise = std::make_shared<QPromise<EditorAutosave::SaveResult>>();
            promise->start();
            calls.append({project, url, promise, clock.elapsed()});
            mostRunning = std::max(mostRunning, ++running);
            const qsizetype index = calls.size() - 1;
            if (duration)
                endings.push_back(clock.after(*duration, [this, index] { finish(index); }));
            return promise->future();
        };
    }

    void finish(qsizetype index, bool ok = true)
    {
        const Call& call = calls[index];
        EditorAutosave::SaveResult result{ok, SaveBaseline{call.project, {}, 28}, ok ? QString() : "Kaputt."};
        --running;
        call.promise->addResult(result);
        call.promise->finish();
        // The result travels through two future watchers before a waiter resumes.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
    }
};

EditingProject loaded(const QString& media)
{
    std::optional<SaveBaseline> baseline;
    return ProjectMetadata::load(media, baseline);
}

struct AutosaveTest : ::testing::Test {
    FakeAutosaveClock clock;
    Host host;
    ScriptedWriter writer{clock};
    EditorAutosave autosave{host, writer.writer(), clock};

    void edit(int version)
    {
        host.current = grownProject(version);
        autosave.noteProjectEdit();
    }
    QString status() const { return autosave.statusText(clock.now()); }
};

TEST_F(AutosaveTest, OneEditSavesTwoSecondsLaterAndTheStatusCountsUp)
{
    EXPECT_EQ(status(), "Gespeichert");
    edit(1);
    EXPECT_EQ(status(), "Wird gespeichert …");
    clock.advance(1999ms);
    EXPECT_TRUE(writer.calls.isEmpty());
    clock.advance(1ms);
    ASSERT_EQ(writer.calls.size(), 1);
    EXPECT_FALSE(autosave.timersArmed());
    EXPECT_EQ(status(), "Wird gespeichert …");

    writer.finish(0);
    EXPECT_FALSE(autosave.dirty());
    EXPECT_EQ(autosave.savedProject(), grownProject(1));
    EXPECT_EQ(status(), "Gespeichert · vor 0 s");
    clock.advance(2500ms);
    EXPECT_EQ(status(), "Gespeichert · vor 2 s");
    EXPECT_EQ(writer.calls.size(), 1);
}

TEST_F(AutosaveTest, EditsEverySecondKeepSavingOneAtATime)
{
    writer.duration = 2500ms;
    for (int second = 1; second <= 10; ++second) {
        edit(second);
        clock.advance(1s);
    }
    const qsizetype startedWhileEditing = writer.calls.size();
    clock.advance(20s);

    EXPECT_GE(startedWhileEditing, 2);
    EXPECT_LE(writer.calls.size(), 5); // debounced, not one per edit
    EXPECT_EQ(writer.mostRunning, 1);
    EXPECT_FALSE(autosave.dirty());
    EXPECT_EQ(autosave.savedProject(), grownProject(10));
    // The last edit (at 9 s) reaches disk within 2 s plus one running and one queued save.
    EXPECT_LE(writer.calls.last().startedAt, 9s + 2s + 2500ms);
}

TEST_F(AutosaveTest, AnEditDuringASaveQueuesTheNextOne)
{
    edit(1);
    clock.advance(2s);
    edit(2);
    EXPECT_TRUE(autosave.dirty());
    EXPECT_TRUE(autosave.timersArmed());
    clock.advance(2s);
    EXPECT_EQ(writer.calls.size(), 1);
    EXPECT_TRUE(autosave.saveQueued());

    writer.finish(0);
    ASSERT_EQ(writer.calls.size(), 2); // at once, not after another delay
    EXPECT_EQ(writer.calls[1].project, grownProject(2));
    writer.finish(1);
    EXPECT_FALSE(autosave.dirty());
}

TEST_F(AutosaveTest, UndoingToTheSavedProjectIsClean)
{
    edit(1);
    edit(0);
    EXPECT_FALSE(autosave.dirty());
    EXPECT_FALSE(autosave.timersArmed());
    clock.advance(5s);
    EXPECT_TRUE(writer.calls.isEmpty());
}

TEST_F(AutosaveTest, SaveAndWaitWithoutPendingSave)
{
    struct Case {
        const char* name;
        bool open;
        bool edited;
        bool force;
        qsizetype saves;
    };
    const Case cases[] = {
        {"clean", true, false, false, 0},
        {"clean, forced", true, false, true, 1},
        {"edited", true, true, false, 1},
        {"nothing open", false, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeAutosaveClock clock;
        Host host;
        ScriptedWriter writer{clock, 0ms};
        EditorAutosave autosave{host, writer.writer(), clock};
        if (!c.open)
            host.open.reset();
        if (c.edited) {
            host.current = grownProject(1);
            autosave.noteProjectEdit();
        }
        QCoro::Task<bool> waiting = autosave.saveAndWait(c.force);
        clock.advance(0ms);
        ASSERT_TRUE(waiting.isReady());
        EXPECT_TRUE(QCoro::waitFor(std::move(waiting)));
        EXPECT_EQ(writer.calls.size(), c.saves);
    }
}

TEST_F(AutosaveTest, SaveAndWaitOutlastsAnOlderRunningSave)
{
    edit(1);
    clock.advance(2s);
    edit(2);
    QCoro::Task<bool> waiting = autosave.saveAndWait(false);
    writer.finish(0);
    ASSERT_EQ(writer.calls.size(), 2);
    EXPECT_FALSE(waiting.isReady());
    writer.finish(1);
    ASSERT_TRUE(waiting.isReady());
    EXPECT_TRUE(QCoro::waitFor(std::move(waiting)));
    EXPECT_EQ(autosave.savedProject(), grownProject(2));
}

TEST_F(AutosaveTest, AFailedSaveIsRetriedByThePeriodicLoopAndOnClose)
{
    autosave.startAutosave();
    edit(1);
    clock.advance(2s);
    writer.finish(0, false);
    EXPECT_TRUE(autosave.saveFailed());
    EXPECT_EQ(host.status, "Projekt konnte nicht gespeichert werden. Kaputt.");
    EXPECT_FALSE(autosave.timersArmed());

    clock.advance(58s);
    ASSERT_EQ(writer.calls.size(), 2);
    writer.finish(1);
    EXPECT_FALSE(autosave.saveFailed());

    edit(2);
    autosave.stopAutosave();
    ASSERT_EQ(writer.calls.size(), 3);
    writer.finish(2);
    clock.advance(120s);
    EXPECT_EQ(writer.calls.size(), 3);
}

TEST_F(AutosaveTest, ASaveForADocumentNoLongerOpenLeavesTheOpenOneAlone)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        edit(1);
        clock.advance(2s);
        const qsizetype first = writer.calls.size() - 1;
        host.open = QStringLiteral("/projects/Other %1.btlive/recording.mp4").arg(ok);
        host.current = grownProject(5);
        autosave.adopt(host.current, SaveBaseline{host.current, {}, 28});
        host.status.clear();

        writer.finish(first, ok);
        EXPECT_FALSE(autosave.saveFailed());
        EXPECT_TRUE(host.status.isEmpty());
        EXPECT_EQ(autosave.saveBaseline()->project, grownProject(5));
        EXPECT_EQ(writer.calls.size(), first + 1);
    }
    // Changes made to the new document meanwhile go to disk at once.
    edit(1);
    clock.advance(2s);
    host.open = QStringLiteral("/projects/Third.btlive/recording.mp4");
    edit(6);
    writer.finish(writer.calls.size() - 1);
    ASSERT_EQ(writer.calls.last().url, *host.open);
    EXPECT_EQ(writer.calls.last().project, grownProject(6));
}

TEST(AutosaveOnDisk, DiskFullKeepsTheChangesAndSaysSo)
{
    TestPackage package;
    FaultyFileSystem fs;
    Host host;
    host.open = ProjectPackage::recordingURLInPackage(package.path);
    EditorAutosave autosave{host, EditorAutosave::backgroundWriter(fs)};
    const auto settle = [&] {
        while (autosave.saving())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    };

    host.current = grownProject(1);
    autosave.noteProjectEdit();
    EXPECT_TRUE(QCoro::waitFor(autosave.saveAndWait(false)));
    ASSERT_FALSE(autosave.dirty());
    const EditingProject onDisk = loaded(host.open.value());
    EXPECT_EQ(onDisk.clicks.size(), grownProject(1).clicks.size());

    fs.failEvery(QStringLiteral("write"), ENOSPC);
    host.current = grownProject(2);
    autosave.noteProjectEdit();
    EXPECT_FALSE(QCoro::waitFor(autosave.saveAndWait(false)));
    settle();
    EXPECT_TRUE(autosave.dirty());
    EXPECT_EQ(autosave.statusText(QDateTime::currentDateTimeUtc()), "Speichern fehlgeschlagen");
    EXPECT_TRUE(host.status.startsWith("Projekt konnte nicht gespeichert werden. "));
    EXPECT_TRUE(host.status.contains("Auf dem Datenträger ist nicht genug Platz.")) << host.status.toStdString();
    EXPECT_EQ(loaded(host.open.value()), onDisk);
}

} // namespace
} // namespace vido::test
