#include "annotations/ProjectAnnotationRenderer.h"
#include "app/AppStyle.h"
#include "app/BrisktallowApp.h"
#include "app/IdleServices.h"
#include "app/core/OpenRequests.h"
#include "audio/engine/mix/AudioEngineServices.h"
#include "composition/MediaServices.h"
#include "guides/StepBuilder.h"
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
    MediaServices media;
    installAudioEngineServices(media);
    MediaServices::install(std::move(media));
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

    IdleServices idle;
    BrisktallowApp brisktallow(idle.services(), idle, SettingsStore::shared(), SettingsStore::olderDomainPath());
    QObject::connect(&brisktallow, &BrisktallowApp::quitApproved, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    QObject::connect(&instance, &SingleInstance::messagesReceived, &brisktallow, &BrisktallowApp::handleLaterLaunch);
    brisktallow.start(underTestHarness);
    QTimer::singleShot(0, &brisktallow, [&brisktallow, launchUrls] { brisktallow.openUrls(launchUrls); });
    return app.exec();
}
