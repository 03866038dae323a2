#include "app/shell/BrisktallowApp.h"

#include "app/shell/core/OpenRequests.h"
#include "app/shell/core/SettingsMigration.h"
#include "app/shell/core/SetupPermission.h"
#include "app/shell/WelcomeView.h"
#include "platform/settings/SettingsStore.h"
#include "store/WelcomeFlag.h"

#include <QApplication>

namespace vido {

BrisktallowApp::BrisktallowApp(ShellServices services, LaunchServices& launch, SettingsStore& settings,
                               const QString& olderSettingsPath, QObject* parent)
    : QObject(parent)
    , settings_(settings)
    , termination_(services, alerts_)
    , delegate_(services, termination_, launch)
{
    migrateOlderSettings(settings, olderSettingsPath);

    QApplication::setQuitOnLastWindowClosed(false);
    connect(qApp, &QGuiApplication::lastWindowClosed, this, [this] { requestQuit(); });
    connect(&quitSignals_, &QuitSignalWatcher::quitRequested, this,
            [this] { requestQuit(Termination::Requester::signal); });
    connect(&delegate_, &AppDelegate::replyToApplicationShouldTerminate, this, [this](bool terminate) {
        if (terminate)
            emit quitApproved();
    });
}

void BrisktallowApp::start(bool underTestHarness, SetupPermissions* permissions)
{
    windows_.open(windowSpecs().first().id);
    if (!underTestHarness && permissions
        && shouldOpenWelcome(settings_.boolValue(QString::fromLatin1(hasShownWelcomeKey)).value_or(false),
                             permissions->preflight(SetupPermission::Screen)))
        windows_.open(WindowId::welcome);
    delegate_.applicationDidFinishLaunching(underTestHarness);
    if (const std::optional<QString>& problem = settings_.problem())
        tellSettingsProblem(*problem);
}

QCoro::Task<> BrisktallowApp::tellSettingsProblem(QString problem)
{
    Alert alert;
    alert.message = QCoreApplication::translate("BrisktallowApp", "Einstellungen zurückgesetzt");
    alert.informativeText = std::move(problem);
    alert.buttons = QStringList{QCoreApplication::translate("BrisktallowApp", "OK")};
    co_await alerts_.ask(std::move(alert));
}

void BrisktallowApp::requestQuit(Termination::Requester requester)
{
    if (delegate_.applicationShouldTerminate(requester) == AppDelegate::TerminateReply::Now)
        emit quitApproved();
}

void BrisktallowApp::openUrls(const QList<QUrl>& urls)
{
    if (urls.isEmpty())
        return;
    // The library window handles the request: it comes back if it was closed.
    windows_.open(windowSpecs().first().id);
    for (const QUrl& url : urls)
        emit AppNotifications::shared().openBrisktallowProject(url);
}

void BrisktallowApp::handleLaterLaunch(const QStringList& urls)
{
    if (urls.isEmpty()) {
        windows_.open(windowSpecs().first().id);
        return;
    }
    QList<QUrl> parsed;
    for (const QString& url : urls)
        parsed.append(QUrl(url));
    openUrls(parsed);
}

} // namespace vido

#include "moc_BrisktallowApp.cpp"
