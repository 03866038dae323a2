#include "app/shell/ShellCommands.h"

#include "app/shell/AboutView.h"
#include "app/shell/AppMenuBar.h"
#include "app/shell/BrisktallowApp.h"
#include "app/shell/core/BuildInfo.h"
#include "app/shell/core/MenuCommands.h"
#include "app/shell/core/ShellCommandTable.h"
#include "app/shell/core/WelcomeProjects.h"
#include "app/shell/WelcomeView.h"
#include "commands/ui/PlainKeyFilter.h"
#include "platform/desktop/MailDraft.h"
#include "platform/diagnostics/PendingDiagnostics.h"

#include <QApplication>
#include <QLayout>
#include <QMenuBar>

namespace vido {

ShellCommands::ShellCommands(ShellServices services, SettingsStore& settings, const QString& pendingDiagnostics,
                             QObject* parent)
    : QObject(parent)
    , services_(services)
    , settings_(settings)
    , updates_(settings, alerts_, [this] { return std::make_unique<LocalUpdaterController>(alerts_); },
               BuildInfo::makerHost())
    , diagnostics_(settings, alerts_, LocalDiagnostics::defaultFolder(),
                   [pendingDiagnostics] { return PendingDiagnostics::take(pendingDiagnostics); },
                   [](const QString& recipient, const QString& subject, const QString& file) {
                       return openMailDraft(recipient, subject, file);
                   },
                   BuildInfo::supportAddress())
{
}

void ShellCommands::install(BrisktallowApp& app)
{
    WindowRegistry& windows = app.windows();
    const OpenWindow openWindow = [&windows](WindowId id) { windows.open(id); };
    registerShellCommands(commands_, {openWindow, *services_.editor, updates_, [&app] { app.requestQuit(); }});
    auto* menus = new MenuCommands(commands_, this);
    qApp->installEventFilter(new PlainKeyFilter(commands_, this));

    windows.registerContent(WindowId::welcome, [this, openWindow] {
        return new WelcomeView({*services_.editor, permissions_, settings_, openWindow,
                                [] { return WelcomeProjects::sampleProject(); }});
    });
    windows.registerContent(WindowId::about, [] { return new AboutView; });

    connect(&windows, &WindowRegistry::windowCreated, this, [menus](WindowId id, QWidget* window) {
        window->addActions(menus->actions({CommandContext::application}));
        if (id == WindowId::editor)
            window->addActions(
                menus->actions({CommandContext::editorWindow, CommandContext::timeline, CommandContext::stage}));
        // The about panel is sized to its content; the shortcuts reach it all the same.
        if (id != WindowId::about)
            window->layout()->setMenuBar(buildMenuBar(*menus, window));
    });
}

void ShellCommands::startUpdates() { updates_.start(); }

void ShellCommands::offerDiagnosticReport() { offerAfterConsent(); }

QCoro::Task<> ShellCommands::offerAfterConsent()
{
    // The consent question, when it is asked, comes first.
    co_await updates_.start();
    co_await diagnostics_.offerReport();
}

} // namespace vido

#include "moc_ShellCommands.cpp"
