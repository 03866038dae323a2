#include "app/shell/core/Termination.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QDebug>

namespace vido {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("Termination", text); }

Alert editorBusyAlert(const QString& activity) { return {tr("Der Editor ist beschäftigt"), activity, {tr("OK")}}; }

Alert exportsRunningAlert()
{
    return {tr("Export läuft – abbrechen und beenden?"), {}, {tr("Weiter exportieren"), tr("Export abbrechen und beenden")}};
}

Alert recordingRunningAlert()
{
    return {tr("Aufnahme läuft – stoppen, speichern und beenden?"), {},
            {tr("Aufnahme fortsetzen"), tr("Aufnahme speichern und beenden")}};
}

Alert saveFailedAlert(const QString& status)
{
    return {tr("Das Projekt konnte nicht gespeichert werden"), status, {tr("OK")}};
}

Alert recordingNotFinishedAlert(const QString& status)
{
    return {tr("Die Aufnahme konnte nicht abgeschlossen werden"), status, {tr("OK")}};
}

} // namespace

Termination::Termination(ShellServices services, AlertPresenter& alerts, Pause pause)
    : services_(services)
    , alerts_(alerts)
    , pause_(std::move(pause))
{
}

Termination::Pause Termination::defaultPause()
{
    return [](std::chrono::milliseconds duration) { return QCoro::sleepFor(duration); };
}

QSet<Uuid> Termination::activeExportIds() const
{
    QSet<Uuid> ids;
    for (const ExportEntryState& entry : services_.exports->entries())
        if (isExportActive(entry.state))
            ids.insert(entry.id);
    return ids;
}

QCoro::Task<bool> Termination::askCancelExports()
{
    const int response = co_await alerts_.ask(exportsRunningAlert());
    co_return response == secondButtonResponse;
}

QCoro::Task<bool> Termination::approveCancelExports(Requester requester)
{
    if (requester == Requester::signal)
        co_return true;
    const bool approved = co_await askCancelExports();
    co_return approved;
}

QCoro::Task<> Termination::report(Alert alert, Requester requester)
{
    // No one answers a signal's alert: the failure goes to the log and the
    // flow ends the application with what could be kept.
    if (requester == Requester::signal) {
        qWarning().noquote() << alert.message + QStringLiteral(": ") + alert.informativeText;
        co_return;
    }
    co_await alerts_.ask(alert);
}

QCoro::Task<bool> Termination::finishRecording()
{
    ShellRecorder& recorder = *services_.recorder;
    if (recorder.activity() == RecorderActivity::countdown) {
        recorder.cancelCountdown();
        co_return true;
    }
    while (recorder.activity() == RecorderActivity::switching)
        co_await pause_(pollInterval);
    co_await recorder.stopRecording();
    while (recorder.activity() == RecorderActivity::saving)
        co_await pause_(pollInterval);
    co_return recorder.activity() == RecorderActivity::idle && !recorder.takeSaveFailed();
}

QCoro::Task<> Termination::waitWhileEditorBusy()
{
    while (services_.editor->busy())
        co_await pause_(pollInterval);
}

QCoro::Task<bool> Termination::run(Requester requester)
{
    ShellEditorSession& editor = *services_.editor;
    ShellExportQueue& exports = *services_.exports;
    ShellRecorder& recorder = *services_.recorder;
    // A signal has no one to answer a question: it waits for the editor's
    // work, cancels the exports and keeps the take, as the answers would.
    const bool unattended = requester == Requester::signal;

    if (unattended) {
        co_await waitWhileEditorBusy();
    } else if (editor.busy()) {
        co_await alerts_.ask(editorBusyAlert(editor.busyActivity()));
        co_return false;
    }

    QSet<Uuid> approved;
    const QSet<Uuid> active = activeExportIds();
    if (!active.isEmpty()) {
        // Awaited results are named before they are tested: GCC 12 may resume
        // a coroutine at a wrong address after a co_await that is a condition.
        const bool cancelled = co_await approveCancelExports(requester);
        if (!cancelled)
            co_return false;
        approved = active;
    }

    if (!unattended && recorder.activity() != RecorderActivity::idle) {
        const int response = co_await alerts_.ask(recordingRunningAlert());
        if (response != secondButtonResponse)
            co_return false;
    }

    if (unattended)
        co_await waitWhileEditorBusy();
    bool saved = false;
    if (!editor.busy())
        saved = co_await editor.saveAndWait(false);
    if (!saved) {
        co_await report(saveFailedAlert(editor.status()), requester);
        if (!unattended)
            co_return false;
    }

    bool recordingFinished = true;
    if (recorder.activity() != RecorderActivity::idle)
        recordingFinished = co_await finishRecording();
    if (!recordingFinished) {
        co_await report(recordingNotFinishedAlert(recorder.status()), requester);
        if (!unattended)
            co_return false;
    }

    while (exports.activeCount() >= 1) {
        const QSet<Uuid> current = activeExportIds();
        if (!approved.contains(current)) {
            const bool cancelled = co_await approveCancelExports(requester);
            if (!cancelled)
                co_return false;
            approved.unite(current);
        }
        for (const Uuid& id : current)
            exports.cancel(id);
        co_await pause_(pollInterval);
    }

    // A take that failed to finish stays failed: a signal's flow ends with it.
    const bool recorderBack = recorder.activity() != RecorderActivity::idle && recordingFinished;
    if (recorderBack || editor.busy())
        co_return co_await run(requester);

    // The last save reports its failure like the first one, so the user knows
    // why the application is still open.
    const bool savedLast = co_await editor.saveAndWait(false);
    if (!savedLast) {
        co_await report(saveFailedAlert(editor.status()), requester);
        co_return unattended;
    }
    co_return true;
}

} // namespace vido
