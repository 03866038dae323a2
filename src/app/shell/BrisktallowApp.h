#pragma once

#include "app/shell/core/AppDelegate.h"
#include "app/shell/core/Termination.h"
#include "app/shell/WindowRegistry.h"
#include "platform/instance/QuitSignalWatcher.h"
#include "ui/kit/MessageBoxPresenter.h"

#include <QList>
#include <QObject>
#include <QUrl>


namespace vido {

class SettingsStore;
class SetupPermissions;

// The application object: installs the delegate, copies the older settings,
// declares the windows, turns every quit trigger (the quit command, closing
// the last window, SIGTERM and SIGINT) into the delegate's decision, and posts the
// files and URLs handed to the application.
class BrisktallowApp : public QObject {
    Q_OBJECT
public:
    BrisktallowApp(ShellServices services, LaunchServices& launch, SettingsStore& settings,
                   const QString& olderSettingsPath, QObject* parent = nullptr);

    // Presents the library window and runs the launch task. Unless under a
    // test harness, the welcome window opens too while it was never shown or
    // the screen cannot be recorded (the library window's decision until it
    // makes it itself). Settings that could not be read are reported.
    void start(bool underTestHarness, SetupPermissions* permissions = nullptr);

    WindowRegistry& windows() { return windows_; }
    AppDelegate& delegate() { return delegate_; }

    void requestQuit(Termination::Requester requester = Termination::Requester::user);
    // Posts "openBrisktallowProject" for each URL, in order, to the library
    // window, which is brought back first when it was closed.
    void openUrls(const QList<QUrl>& urls);
    // What a later launch handed over: its URLs are posted; a launch without
    // any brings the library window back, so a process whose windows were all
    // closed can be reached again.
    void handleLaterLaunch(const QStringList& urls);

signals:
    // The delegate let the application end; the process leaves its event loop.
    void quitApproved();

private:
    QCoro::Task<> tellSettingsProblem(QString problem);

    SettingsStore& settings_;
    MessageBoxPresenter alerts_;
    Termination termination_;
    AppDelegate delegate_;
    WindowRegistry windows_;
    QuitSignalWatcher quitSignals_;
};

} // namespace vido
