// The command palette's work per keystroke with a one-hour project open:
// the enabled tests of every command, the recent list and the search, for
// each prefix of a few typed queries, as median and 99th percentile, beside
// a bare case-insensitive `contains` over the titles in the same run; then a
// keystroke to a painted palette offscreen.
#include "HourLongProject.h"
#include "QuietSession.h"
#include "camera/ui/CameraInspector.h"
#include "commands/palette/CommandRun.h"
#include "commands/palette/CommandSearch.h"
#include "commands/palette/EditorCommandList.h"
#include "commands/palette/ui/EditorCommandPalette.h"
#include "editor/inspectors/InspectorTabs.h"
#include "editor/window/EditorActions.h"
#include "editor/window/EditorCommands.h"
#include "editor/window/EditorPreviewSettings.h"
#include "guides/ui/StepsTab.h"
#include "input/ui/KeyboardInspector.h"
#include "platform/settings/SettingsStore.h"
#include "speech/captions/ui/CaptionsInspector.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>

using namespace vido;

namespace {

// The settings of every tab the application registers, as it registers them.
QList<CatalogueEntry> catalogue(SettingsStore& settings)
{
    InspectorTabs tabs;
    registerInspectorTabs(tabs);
    registerCameraTab(tabs);
    registerKeyboardTab(tabs);
    registerCaptionsTab(tabs, nullptr, settings);
    registerStepsTab(tabs, {});
    return tabs.catalogue();
}

QStringList keystrokes()
{
    QStringList prefixes;
    for (const QString& query : {QStringLiteral("zoom s"), QStringLiteral("kamera rahmen"), QStringLiteral("lupe gr"),
                                 QStringLiteral("qwertzuiopasdfghjklq")})
        for (qsizetype n = 1; n <= query.size(); ++n)
            prefixes.append(query.left(n));
    return prefixes;
}

template <class F> std::pair<double, double> medianAndP99(const QStringList& queries, int rounds, F&& f)
{
    QList<double> times;
    for (int round = 0; round < rounds; ++round)
        for (const QString& query : queries) {
            const auto start = std::chrono::steady_clock::now();
            f(query);
            times.append(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[qsizetype(double(times.size() - 1) * 0.99)]};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::QuietSession quiet;
    quiet.open(bench::hourLongProject(), 3600);
    EditorSession& session = *quiet.session;
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("settings.json")));
    settings.setStringList(recentEditorCommandsKey, {QStringLiteral("zoom.strength"), QStringLiteral("action.undo")});
    CommandRegistry registry;
    EditorPreviewSettings preview(settings, session);
    registerEditorCommands(registry, session, preview, [](WindowId) {});
    registerEditorActions(registry, session);
    registerGeneratedCommands(registry, session);
    const QList<EditorCommand> commands = allEditorCommands(registry, catalogue(settings));

    qsizetype found = 0;
    const QStringList queries = keystrokes();
    const auto [median, p99] = medianAndP99(queries, 20, [&](const QString& query) {
        QList<const EditorCommand*> enabled;
        for (const EditorCommand& command : commands)
            if (command.isEnabled(session))
                enabled.append(&command);
        found += searchCommands(query, enabled, recentEditorCommands(settings)).size();
    });
    const auto [bareMedian, bareP99] = medianAndP99(queries, 20, [&](const QString& query) {
        for (const EditorCommand& command : commands)
            found += command.title.contains(query, Qt::CaseInsensitive);
    });

    EditorCommandPalette palette(session, settings, commands);
    palette.resize(1280, 800);
    session.setShowingCommands(true);
    palette.show();
    const auto [paintMedian, paintP99] = medianAndP99(queries, 5, [&](const QString& query) {
        palette.field()->setText(query);
        palette.repaint();
    });

    std::printf("commands                        %lld (%lld found)\n", static_cast<long long>(commands.size()),
                static_cast<long long>(found));
    std::printf("keystroke: tests, recent, search  median %6.3f ms  p99 %6.3f ms  target p99 <= 2 ms: %s\n", median,
                p99, p99 <= 2 ? "yes" : "no");
    std::printf("bare contains over titles (ref.)  median %6.3f ms  p99 %6.3f ms\n", bareMedian, bareP99);
    std::printf("ratio of medians                  %6.1f\n", median / std::max(bareMedian, 1e-6));
    std::printf("keystroke to painted palette      median %6.3f ms  p99 %6.3f ms  target < 16 ms: %s\n", paintMedian,
                paintP99, paintP99 < 16 ? "yes" : "no");
    return 0;
}
