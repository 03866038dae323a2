#include "app/wiring/ProcessStart.h"

#include "app/shell/core/AppDelegate.h"
#include "app/shell/core/BuildInfo.h"
#include "app/shell/core/LocalDiagnostics.h"
#include "app/shell/core/OpenRequests.h"
#include "platform/diagnostics/CrashSignals.h"
#include "platform/diagnostics/HangWatchdog.h"
#include "platform/fs/RuntimeFolder.h"
#include "platform/input/DisplayAnswers.h"
#include "platform/instance/SingleInstance.h"
#include "ui/kit/AppStyle.h"
#include "ui/kit/QtTexts.h"

#include <QApplication>
#include <QLocale>
#include <cstdio>

namespace vido {

QString installCrashReports()
{
    const QString pendingDiagnostics = LocalDiagnostics::defaultFolder() + QStringLiteral("/pending");
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    CrashSignals::install(pendingDiagnostics, BuildInfo::version().toUtf8());
#endif
    return pendingDiagnostics;
}

void setUpApplication(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("BRISKTALLOW Vido"));
    QApplication::setDesktopFileName(QStringLiteral("brisktallow-vido"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (!installGermanQtTexts())
        qWarning("Qt's German texts are not installed; its panels speak English.");
    applyAppStyle(app);
}

bool handedToRunningInstance(SingleInstance& instance, const QList<QUrl>& launchUrls)
{
    QStringList forwarded;
    for (const QUrl& url : launchUrls)
        forwarded.append(url.toString(QUrl::FullyEncoded));
    if (instance.forwardToRunningInstance(forwarded))
        return true;
    instance.listen();
    RuntimeFolder::removeLeftovers();
    return false;
}

bool reportOpenedProjectsToHarness()
{
    if (!runningUnderTestHarness())
        return false;
    QObject::connect(&AppNotifications::shared(), &AppNotifications::openBrisktallowProject, [](const QUrl& url) {
        std::printf("openBrisktallowProject %s\n", url.toString(QUrl::FullyEncoded).toUtf8().constData());
        std::fflush(stdout);
    });
    return true;
}

HangReports::HangReports([[maybe_unused]] const QString& pendingDiagnostics)
{
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    displayAnswers_ = std::make_unique<DisplayAnswers>();
    watchdog_ = std::make_unique<HangWatchdog>(pendingDiagnostics, BuildInfo::version().toUtf8(),
                                               [this] { return displayAnswers_->answeredLastQuestion(); });
#endif
}

HangReports::~HangReports() = default;

} // namespace vido
