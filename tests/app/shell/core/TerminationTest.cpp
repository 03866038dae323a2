#include "ShellFakes.h"

#include <QCoroTask>

using namespace vido;
using namespace vido::testing;
using namespace std::chrono_literals;

namespace {

const QString busyMessage = QStringLiteral("Der Editor ist beschäftigt");
const QString exportsMessage = QStringLiteral("Export läuft – abbrechen und beenden?");
const QString recordingMessage = QStringLiteral("Aufnahme läuft – stoppen, speichern und beenden?");
const QString saveFailedMessage = QStringLiteral("Das Projekt konnte nicht gespeichert werden");
const QString notFinishedMessage = QStringLiteral("Die Aufnahme konnte nicht abgeschlossen werden");

class TerminationTest : public ::testing::Test, public ShellFixture {
protected:
    bool run()
    {
        Termination flow = termination();
        return QCoro::waitFor(flow.run());
    }
};

TEST_F(TerminationTest, BusyEditorRefusesWithItsActivity)
{
    editor.isBusy = true;
    editor.activity = QStringLiteral("Das Projekt wird umbenannt.");
    EXPECT_FALSE(run());
    ASSERT_EQ(alerts.shown.size(), 1);
    EXPECT_EQ(alerts.shown[0].message, busyMessage);
    EXPECT_EQ(alerts.shown[0].informativeText, editor.activity);
    EXPECT_EQ(alerts.shown[0].buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(editor.saves, 0);
}

// A signal has no one to press OK: its flow waits while the editor works (a
// rename reloading its preview), then saves and ends.
TEST_F(TerminationTest, ASignalWaitsForTheBusyEditorThenSavesAndEnds)
{
    editor.isBusy = true;
    editor.isDirty = true;
    int savesWhileBusy = 0;
    editor.onSave = [&] { savesWhileBusy += editor.isBusy; };
    onPause = [&] { editor.isBusy = pauses.size() < 3; };
    Termination flow = termination();
    EXPECT_TRUE(QCoro::waitFor(flow.run(Termination::Requester::signal)));
    EXPECT_TRUE(alerts.shown.isEmpty());
    EXPECT_EQ(pauses.size(), 3);
    EXPECT_EQ(editor.saves, 2);
    EXPECT_EQ(savesWhileBusy, 0);
}

// Nor does anyone answer a signal's other questions: its flow cancels the
// exports (one queued meanwhile too), keeps the running take and ends; what
// could not be kept is logged, and the application still ends.
TEST_F(TerminationTest, ASignalCancelsExportsKeepsTheTakeAndEndsWithoutAQuestion)
{
    struct Case {
        const char* name;
        QList<bool> saveResults;
        bool takeFails;
    };
    const Case cases[] = {
        {"all kept", {}, false},
        {"first save fails", {false}, false},
        {"last save fails", {true, false}, false},
        {"take fails", {}, true},
    };
    for (const Case& c : cases) {
        ShellFixture f;
        f.editor.isDirty = true;
        f.editor.saveResults = c.saveResults;
        f.recorder.current = RecorderActivity::recording;
        f.recorder.saveFails = c.takeFails;
        const Uuid running = f.exports.add(ExportState::Running);
        Uuid queued;
        f.onPause = [&] {
            if (queued.isNull())
                queued = f.exports.add(ExportState::Waiting);
        };
        Termination flow = f.termination();
        EXPECT_TRUE(QCoro::waitFor(flow.run(Termination::Requester::signal))) << c.name;
        EXPECT_TRUE(f.alerts.shown.isEmpty()) << c.name;
        EXPECT_EQ(f.recorder.stops, 1) << c.name;
        EXPECT_EQ(f.exports.stateOf(running), ExportState::Cancelled) << c.name;
        EXPECT_EQ(f.exports.stateOf(queued), ExportState::Cancelled) << c.name;
        EXPECT_EQ(f.exports.activeCount(), 0) << c.name;
    }
}

TEST_F(TerminationTest, UnsavedChangesAloneAreSavedWithoutAQuestion)
{
    editor.isDirty = true;
    EXPECT_TRUE(run());
    EXPECT_TRUE(alerts.shown.isEmpty());
    EXPECT_EQ(editor.saves, 2);
}

TEST_F(TerminationTest, KeepingTheExportCancelsTheQuit)
{
    const Uuid id = exports.add(ExportState::Running);
    alerts.responses = {firstButtonResponse};
    EXPECT_FALSE(run());
    EXPECT_EQ(alerts.messages(), QStringList{exportsMessage});
    EXPECT_EQ(alerts.shown[0].buttons,
              (QStringList{QStringLiteral("Weiter exportieren"), QStringLiteral("Export abbrechen und beenden")}));
    EXPECT_EQ(exports.stateOf(id), ExportState::Running);
    EXPECT_EQ(editor.saves, 0);
}

TEST_F(TerminationTest, ApprovedExportsAreCancelledAndPolledUntilStopped)
{
    const Uuid running = exports.add(ExportState::Running);
    const Uuid waiting = exports.add(ExportState::Waiting);
    exports.add(ExportState::Completed);
    alerts.responses = {secondButtonResponse};
    QList<int> savesAtPause;
    onPause = [&] { savesAtPause.append(editor.saves); };

    EXPECT_TRUE(run());
    EXPECT_EQ(exports.stateOf(running), ExportState::Cancelled);
    EXPECT_EQ(exports.stateOf(waiting), ExportState::Cancelled);
    EXPECT_EQ(pauses, (QList<std::chrono::milliseconds>{100ms}));
    EXPECT_EQ(savesAtPause, QList<int>{1}); // saved before winding down, and once more after
    EXPECT_EQ(editor.saves, 2);
}

TEST_F(TerminationTest, ExportQueuedWhileWaitingIsAskedAgainAndRefusalKeepsTheFirstCancelled)
{
    const Uuid first = exports.add(ExportState::Running);
    alerts.responses = {secondButtonResponse, firstButtonResponse};
    Uuid second;
    onPause = [&] {
        if (second.isNull())
            second = exports.add(ExportState::Running);
    };
    EXPECT_FALSE(run());
    EXPECT_EQ(alerts.messages(), (QStringList{exportsMessage, exportsMessage}));
    EXPECT_EQ(exports.stateOf(first), ExportState::Cancelled);
    EXPECT_EQ(exports.stateOf(second), ExportState::Running);
}

TEST_F(TerminationTest, CountdownIsCancelledAfterTheProjectIsSaved)
{
    recorder.current = RecorderActivity::countdown;
    alerts.responses = {secondButtonResponse};
    alerts.onAnswer = [&](const Alert&) { EXPECT_EQ(editor.saves, 0); };
    EXPECT_TRUE(run());
    EXPECT_EQ(alerts.messages(), QStringList{recordingMessage});
    EXPECT_EQ(recorder.current, RecorderActivity::idle);
    EXPECT_EQ(recorder.stops, 0);
    EXPECT_EQ(editor.saves, 2);
}

TEST_F(TerminationTest, RunningAndStartingTakesAreStoppedAndSaved)
{
    for (const RecorderActivity activity : {RecorderActivity::recording, RecorderActivity::switching}) {
        ShellFixture f;
        f.recorder.current = activity;
        f.alerts.responses = {secondButtonResponse};
        Termination flow = f.termination();
        EXPECT_TRUE(QCoro::waitFor(flow.run())) << int(activity);
        EXPECT_EQ(f.recorder.stops, 1);
        EXPECT_EQ(f.recorder.current, RecorderActivity::idle);
        EXPECT_FALSE(f.pauses.isEmpty()); // waited while the take was saved
    }
}

TEST_F(TerminationTest, FailedTakeShowsTheRecorderStatusAndStaysOpen)
{
    recorder.current = RecorderActivity::recording;
    recorder.saveFails = true;
    recorder.statusText = QStringLiteral("Aufnahme konnte nicht gespeichert werden.");
    alerts.responses = {secondButtonResponse};
    EXPECT_FALSE(run());
    EXPECT_EQ(alerts.messages(), (QStringList{recordingMessage, notFinishedMessage}));
    EXPECT_EQ(alerts.shown[1].informativeText, recorder.statusText);
}

TEST_F(TerminationTest, ContinuingTheRecordingCancelsTheQuitAndLeavesExportsRunning)
{
    const Uuid id = exports.add(ExportState::Running);
    recorder.current = RecorderActivity::recording;
    alerts.responses = {secondButtonResponse, firstButtonResponse};
    EXPECT_FALSE(run());
    EXPECT_EQ(alerts.messages(), (QStringList{exportsMessage, recordingMessage}));
    EXPECT_EQ(exports.stateOf(id), ExportState::Running);
    EXPECT_EQ(recorder.current, RecorderActivity::recording);
}

TEST_F(TerminationTest, SaveFailuresShowTheEditorStatus)
{
    struct Case {
        const char* name;
        QList<bool> saveResults;
        bool busyAfterQuestion;
    };
    const Case cases[] = {
        {"first save fails", {false}, false},
        {"last save fails", {true, false}, false},
        {"editor busy by the time of saving", {}, true},
    };
    for (const Case& c : cases) {
        ShellFixture f;
        f.editor.isDirty = true;
        f.editor.statusText = QStringLiteral("Projekt konnte nicht gespeichert werden. Kein Platz.");
        f.editor.saveResults = c.saveResults;
        f.recorder.current = RecorderActivity::countdown;
        f.alerts.responses = {secondButtonResponse};
        f.alerts.onAnswer = [&](const Alert&) { f.editor.isBusy = c.busyAfterQuestion; };
        Termination flow = f.termination();
        EXPECT_FALSE(QCoro::waitFor(flow.run())) << c.name;
        ASSERT_EQ(f.alerts.shown.size(), 2) << c.name;
        EXPECT_EQ(f.alerts.shown[1].message, saveFailedMessage) << c.name;
        EXPECT_EQ(f.alerts.shown[1].informativeText, f.editor.statusText) << c.name;
    }
}

TEST_F(TerminationTest, RecordingStartedWhileExportsWindDownStartsOver)
{
    exports.add(ExportState::Running);
    alerts.responses = {secondButtonResponse, secondButtonResponse};
    onPause = [&] {
        if (recorder.stops == 0)
            recorder.current = RecorderActivity::countdown;
    };
    EXPECT_TRUE(run());
    EXPECT_EQ(alerts.messages(), (QStringList{exportsMessage, recordingMessage}));
    EXPECT_EQ(recorder.current, RecorderActivity::idle);
}

} // namespace
