#include "annotations/ProjectAnnotationRenderer.h"
#include "app/AppStyle.h"
#include "app/BrisktallowApp.h"
#include "app/IdleServices.h"
#include "app/ShellCommands.h"
#include "app/core/BuildInfo.h"
#include "app/core/OpenRequests.h"
#include "guides/StepBuilder.h"
#include "platform/diagnostics/CrashSignals.h"
#include "platform/diagnostics/HangWatchdog.h"
#include "platform/instance/SingleInstance.h"
#include "platform/settings/SettingsStore.h"
#include "store/LegacySteps.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    using namespace vido;
    // Crash and hang reports wait here until the next launch takes them in.
    const QString pendingDiagnostics = LocalDiagnostics::defaultFolder() + QStringLiteral("/pending");
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    CrashSignals::install(pendingDiagnostics, BuildInfo::version().toUtf8());
#endif
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("BRISKTALLOW Vido"));
    QApplication::setDesktopFileName(QStringLiteral("brisktallow-vido"));

    const QList<QUrl> launchUrls = urlsFromArguments(QApplication::arguments().mid(1), QDir::currentPath());
    SingleInstance instance(SingleInstance::defaultSocketPath());
    QStringList forwarded;
    for (const QUrl& url : launchUrls)
        forwarded.append(url.toString(QUrl::FullyEncoded));
    if (instance.forwardToRunningInstance(forwarded))
        return 0;
    instance.listen();

    ProjectAnnotationRenderer::installForProcess();
    ProjectMetadata::installLegacyStepBuilder([](const InputRecording& input, StepDocument::Language language) {
        return StepBuilder::build(input, language, {});
    });
    applyAppStyle(app);
    const bool underTestHarness = runningUnderTestHarness();
    if (underTestHarness) {
        // End-to-end checks read the posted URLs from standard output.
        QObject::connect(&AppNotifications::shared(), &AppNotifications::openBrisktallowProject, [](const QUrl& url) {
            std::printf("openBrisktallowProject %s\n", url.toString(QUrl::FullyEncoded).toUtf8().constData());
            std::fflush(stdout);
        });
    }

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    HangWatchdog watchdog(pendingDiagnostics, BuildInfo::version().toUtf8());
#endif
    IdleServices idle;
    ShellCommands shell(idle.services(), SettingsStore::shared(), pendingDiagnostics);
    BrisktallowApp brisktallow(idle.services(), shell, SettingsStore::shared(), SettingsStore::olderDomainPath());
    shell.install(brisktallow);
    QObject::connect(&brisktallow, &BrisktallowApp::quitApproved, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    QObject::connect(&instance, &SingleInstance::messagesReceived, &brisktallow, &BrisktallowApp::handleLaterLaunch);
    brisktallow.start(underTestHarness, &shell.permissions());
    QTimer::singleShot(0, &brisktallow, [&brisktallow, launchUrls] { brisktallow.openUrls(launchUrls); });
    return app.exec();
}
