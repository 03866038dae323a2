#include "app/shell/core/AppDelegate.h"

#include <QTimer>

namespace vido {

bool runningUnderTestHarness()
{
    const QByteArray flag = qgetenv("BRISKTALLOW_TEST_HARNESS");
    return !flag.isEmpty() && flag != "0";
}

AppDelegate::AppDelegate(ShellServices services, Termination& termination, LaunchServices& launch, QObject* parent)
    : QObject(parent)
    , services_(services)
    , termination_(termination)
    , launch_(launch)
{
}

void AppDelegate::applicationDidFinishLaunching(bool underTestHarness)
{
    if (underTestHarness)
        return;
    QTimer::singleShot(0, this, [this] {
        launch_.startUpdates();
        launch_.offerDiagnosticReport();
    });
}

AppDelegate::TerminateReply AppDelegate::applicationShouldTerminate(Termination::Requester requester)
{
    if (terminationPending_)
        return TerminateReply::Later;
    if (mayTerminateNow(services_))
        return TerminateReply::Now;
    terminationPending_ = true;
    // The flow starts after this answer, so a flow that needs no question
    // still answers after "later".
    QTimer::singleShot(0, this, [this, requester] { runQuitFlow(requester); });
    return TerminateReply::Later;
}

QCoro::Task<> AppDelegate::runQuitFlow(Termination::Requester requester)
{
    const bool terminate = co_await termination_.run(requester);
    terminationPending_ = false;
    emit replyToApplicationShouldTerminate(terminate);
}

} // namespace vido

#include "moc_AppDelegate.cpp"
