#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <memory>

class QApplication;

namespace vido {

class DisplayAnswers;
class HangWatchdog;
class SingleInstance;

// Catches crash signals; returns the folder where crash and hang reports wait
// until the next launch takes them in. Call before the application object.
QString installCrashReports();

// The application's names, German locale and Qt texts (the interface is
// German throughout, whatever the system's locale), and its style.
void setUpApplication(QApplication& app);

// Hands the launch's files to an instance already running and returns true
// then (this process ends); else listens for later launches. Clears what an
// earlier process left in the runtime folder.
bool handedToRunningInstance(SingleInstance& instance, const QList<QUrl>& launchUrls);

// Under the test harness, prints every posted project URL to standard output
// for the end-to-end checks; returns whether it runs under it.
bool reportOpenedProjectsToHarness();

// Writes a hang report when the main thread stops answering (not under the
// sanitizers, whose slowness looks like hangs).
class HangReports {
public:
    explicit HangReports(const QString& pendingDiagnostics);
    ~HangReports();

private:
    std::unique_ptr<DisplayAnswers> displayAnswers_;
    std::unique_ptr<HangWatchdog> watchdog_;
};

} // namespace vido
