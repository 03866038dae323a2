#pragma once

#include "app/shell/core/AppDelegate.h"
#include "app/shell/core/LinuxSetupPermissions.h"
#include "app/shell/core/LocalDiagnostics.h"
#include "app/shell/core/ReleaseUpdates.h"
#include "commands/CommandRegistry.h"
#include "ui/kit/MessageBoxPresenter.h"

#include <QObject>

namespace vido {

class BrisktallowApp;
class SettingsStore;

// The shell's own services around the application object: update consent
// and report offer at launch (consent first), the menus in every window,
// the welcome and about windows and the machine's checklist.
class ShellCommands : public QObject, public LaunchServices {
    Q_OBJECT
public:
    ShellCommands(ShellServices services, SettingsStore& settings, const QString& pendingDiagnostics,
                  QObject* parent = nullptr);

    SetupPermissions& permissions() { return permissions_; }
    // Where the other subsystems register their commands before `install`.
    CommandRegistry& commands() { return commands_; }

    // Registers the shell's commands, the welcome and about content, gives
    // every window the menus and the application's commands, the editor
    // window also the editor's, and the application the plain-key filter.
    void install(BrisktallowApp& app);

    void startUpdates() override;
    void offerDiagnosticReport() override;

private:
    QCoro::Task<> offerAfterConsent();

    ShellServices services_;
    SettingsStore& settings_;
    MessageBoxPresenter alerts_{MessageBoxPresenter::Modality::Application};
    ReleaseUpdates updates_;
    LocalDiagnostics diagnostics_;
    LinuxSetupPermissions permissions_;
    CommandRegistry commands_;
};

} // namespace vido
