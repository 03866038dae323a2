#pragma once

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace vido {

// What the welcome checklist shows, in row order.
enum class SetupPermission { Screen, Microphone, Camera, Input, Accessibility };

const QList<SetupPermission>& allSetupPermissions();
QString setupPermissionTitle(SetupPermission permission);
QString setupPermissionDetail(SetupPermission permission);
QString setupPermissionSymbol(SetupPermission permission);
// Screen and input take effect only in a new process.
bool setupPermissionRequiresRestart(SetupPermission permission);

// Whether this machine provides each permission, and what "Freigeben" does.
class SetupPermissions {
public:
    virtual ~SetupPermissions() = default;
    virtual bool preflight(SetupPermission permission) = 0;
    // Opens the system's panel for it where one exists; otherwise answers
    // a German text saying what is missing.
    virtual QCoro::Task<std::optional<QString>> request(SetupPermission permission) = 0;
};

// True unless the welcome was shown before and the screen can be recorded.
bool shouldOpenWelcome(bool hasShown, bool screenGranted);

} // namespace vido
