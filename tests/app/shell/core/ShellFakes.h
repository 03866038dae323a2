#pragma once

#include "app/shell/core/ShellServices.h"
#include "app/shell/core/Termination.h"
#include "base/Alert.h"

#include <QCoroSignal>
#include <QObject>
#include <functional>

namespace vido::testing {

struct FakeEditor : ShellEditorSession {
    bool isBusy = false;
    QString activity;
    bool isDirty = false;
    bool saving = false;
    QString statusText;
    QList<bool> saveResults; // next results; true when empty
    int saves = 0;
    bool expectForce = false;
    std::function<void()> onSave;

    std::optional<QString> openUrl;
    QStringList calls;
    std::optional<QString> chosenVideo; // what the open panel answers
    std::function<void(const QString&)> onOpen;

    bool busy() const override { return isBusy; }
    QString busyActivity() const override { return activity; }
    bool dirty() const override { return isDirty; }
    bool saveRunning() const override { return saving; }
    QString status() const override { return statusText; }
    QCoro::Task<bool> saveAndWait(bool force) override
    {
        EXPECT_EQ(force, expectForce);
        ++saves;
        if (onSave)
            onSave();
        co_return saveResults.isEmpty() ? true : saveResults.takeFirst();
    }

    std::optional<QString> url() const override { return openUrl; }
    QCoro::Task<bool> openVideo() override
    {
        calls.append(QStringLiteral("open panel"));
        if (isBusy || !chosenVideo)
            co_return false;
        co_await open(*chosenVideo);
        co_return true;
    }
    QCoro::Task<> open(QString document) override
    {
        calls.append(QStringLiteral("open ") + document);
        if (onOpen)
            onOpen(document);
        co_return;
    }
};

struct FakeExports : ShellExportQueue {
    QList<ExportEntryState> list;
    QList<Uuid> cancelCalls;

    Uuid add(ExportState state)
    {
        list.append({Uuid::create(), state});
        return list.last().id;
    }
    ExportState stateOf(const Uuid& id) const
    {
        for (const auto& e : list)
            if (e.id == id)
                return e.state;
        return ExportState::Failed;
    }
    // What the queue's workers do between two polls.
    void finishCancelling()
    {
        for (auto& e : list)
            if (e.state == ExportState::Cancelling)
                e.state = ExportState::Cancelled;
    }

    QList<ExportEntryState> entries() const override { return list; }
    int activeCount() const override
    {
        return int(std::count_if(list.begin(), list.end(), [](const auto& e) { return isExportActive(e.state); }));
    }
    void cancel(const Uuid& id) override
    {
        cancelCalls.append(id);
        for (auto& e : list) {
            if (e.id != id)
                continue;
            if (e.state == ExportState::Waiting)
                e.state = ExportState::Cancelled;
            else if (e.state == ExportState::Running)
                e.state = ExportState::Cancelling;
        }
    }
};

struct FakeRecorder : ShellRecorder {
    RecorderActivity current = RecorderActivity::idle;
    QString statusText;
    bool saveFails = false;
    bool saveFailed = false;
    int stops = 0;

    // What the recorder does between two polls: a take being saved is done.
    void advance()
    {
        if (current == RecorderActivity::switching)
            current = RecorderActivity::recording;
        else if (current == RecorderActivity::saving) {
            saveFailed = saveFails;
            current = RecorderActivity::idle;
        }
    }

    RecorderActivity activity() const override { return current; }
    QString status() const override { return statusText; }
    bool takeSaveFailed() const override { return saveFailed; }
    void cancelCountdown() override
    {
        if (current == RecorderActivity::countdown)
            current = RecorderActivity::idle;
    }
    QCoro::Task<> stopRecording() override
    {
        ++stops;
        if (current == RecorderActivity::recording)
            current = RecorderActivity::saving;
        co_return;
    }
};

// Answers with scripted responses (the first button when none is left);
// while `hold` is set it waits for release().
class FakeAlerts : public QObject, public AlertPresenter {
    Q_OBJECT
public:
    QList<int> responses;
    QList<Alert> shown;
    bool hold = false;
    std::function<void(const Alert&)> onAnswer;

    QCoro::Task<int> ask(Alert alert) override
    {
        shown.append(alert);
        if (hold)
            co_await qCoro(this, &FakeAlerts::released);
        const int response = responses.isEmpty() ? firstButtonResponse : responses.takeFirst();
        if (onAnswer)
            onAnswer(alert);
        co_return response;
    }

    QStringList messages() const
    {
        QStringList m;
        for (const Alert& a : shown)
            m.append(a.message);
        return m;
    }

signals:
    void released();
};

// The services, an alert script and a pause that records each wait and lets
// the fakes move on.
struct ShellFixture {
    FakeEditor editor;
    FakeExports exports;
    FakeRecorder recorder;
    FakeAlerts alerts;
    QList<std::chrono::milliseconds> pauses;
    std::function<void()> onPause;

    ShellServices services() { return {&editor, &exports, &recorder}; }

    Termination termination()
    {
        return Termination(services(), alerts, [this](std::chrono::milliseconds duration) -> QCoro::Task<> {
            pauses.append(duration);
            exports.finishCancelling();
            recorder.advance();
            if (onPause)
                onPause();
            co_return;
        });
    }
};

} // namespace vido::testing
