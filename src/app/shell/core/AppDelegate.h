#pragma once

#include "app/shell/core/ShellServices.h"
#include "app/shell/core/Termination.h"

#include <QObject>

namespace vido {

// What the launch task starts once: update consent and the offer of the
// newest crash or hang report. Their subsystems implement it.
class LaunchServices {
public:
    virtual ~LaunchServices() = default;
    virtual void startUpdates() = 0;
    virtual void offerDiagnosticReport() = 0;
};

// True when BRISKTALLOW_TEST_HARNESS is set and not "0": then the launch task
// and the welcome window stay away.
bool runningUnderTestHarness();

// Runs the launch task and decides at each quit request whether the
// application ends at once or after the quit flow.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    enum class TerminateReply { Now = 1, Later = 2 };

    AppDelegate(ShellServices services, Termination& termination, LaunchServices& launch,
                QObject* parent = nullptr);

    bool terminationPending() const { return terminationPending_; }

    // Starts the launch task on the next event-loop turn unless under a test harness.
    void applicationDidFinishLaunching(bool underTestHarness);

    // Later: the answer follows as replyToApplicationShouldTerminate.
    TerminateReply applicationShouldTerminate(Termination::Requester requester = Termination::Requester::user);

signals:
    void replyToApplicationShouldTerminate(bool terminate);

private:
    QCoro::Task<> runQuitFlow(Termination::Requester requester);

    ShellServices services_;
    Termination& termination_;
    LaunchServices& launch_;
    bool terminationPending_ = false;
};

} // namespace vido
