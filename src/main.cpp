#include "app/shell/core/ApplicationFolders.h"
#include "app/shell/core/OpenRequests.h"
#include "app/wiring/AppShell.h"
#include "app/wiring/DesktopRecording.h"
#include "app/wiring/EditorSessionWiring.h"
#include "app/wiring/InspectorTabsWiring.h"
#include "app/wiring/MediaWiring.h"
#include "app/wiring/ProcessStart.h"
#include "editor/inspectors/InspectorTabs.h"
#include "export/ExportCapacity.h"
#include "export/MovieExportJobs.h"
#include "looks/PresetLibrary.h"
#include "platform/instance/SingleInstance.h"
#include "platform/settings/SettingsStore.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    using namespace vido;
    const QString pendingDiagnostics = installCrashReports();
    QApplication app(argc, argv);
    setUpApplication(app);
    const QList<QUrl> launchUrls = urlsFromArguments(QApplication::arguments().mid(1), QDir::currentPath());
    SingleInstance instance(SingleInstance::defaultSocketPath());
    if (handedToRunningInstance(instance, launchUrls))
        return 0;

    const MediaServices media = installMediaServices();
    const bool underTestHarness = reportOpenedProjectsToHarness();
    // The look presets: one library, started by the first window or take that needs it.
    PresetLibrary presets(SettingsStore::shared(), resourcesFolder() + QStringLiteral("/Nebula.btpreset"));
    DesktopRecording recording(presets);
    ExportQueue exportQueue(ExportCapacity::current(), MovieExportJobs::make(media));
    installEditorSession(media, exportQueue, presets);
    const HangReports hangReports(pendingDiagnostics);
    AppShell shell(recording, exportQueue, presets, pendingDiagnostics, underTestHarness);

    registerEveryInspectorTab(InspectorTabs::shared());
    return shell.run(app, instance, launchUrls);
}
