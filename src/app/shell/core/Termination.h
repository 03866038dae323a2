#pragma once

#include "app/shell/core/ShellServices.h"
#include "base/Alert.h"

#include <QCoroTask>
#include <QSet>
#include <chrono>
#include <functional>

namespace vido {

// The quit flow: asks what must be asked, saves the project, finishes a
// running recording, cancels approved exports and waits for them, and answers
// whether the application may end. Every step reads the services afresh.
class Termination {
public:
    // Who asked to quit. A signal (SIGTERM, SIGINT) has no one to answer a
    // question: its flow waits for the editor's work, cancels the exports,
    // keeps a running take and ends even when something could not be kept.
    enum class Requester { user, signal };

    // Waits on the monotonic clock; tests pass one that advances their fakes.
    using Pause = std::function<QCoro::Task<>(std::chrono::milliseconds)>;
    static constexpr std::chrono::milliseconds pollInterval{100};

    Termination(ShellServices services, AlertPresenter& alerts, Pause pause = defaultPause());

    QCoro::Task<bool> run(Requester requester = Requester::user);
    QCoro::Task<bool> askCancelExports();
    QCoro::Task<bool> finishRecording();

    static Pause defaultPause();

private:
    QCoro::Task<bool> approveCancelExports(Requester requester);
    QCoro::Task<> report(Alert alert, Requester requester);
    QCoro::Task<> waitWhileEditorBusy();
    QSet<Uuid> activeExportIds() const;

    ShellServices services_;
    AlertPresenter& alerts_;
    Pause pause_;
};

} // namespace vido
