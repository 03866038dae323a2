#pragma once

#include "app/shell/core/SetupPermission.h"

namespace vido {

// The checklist on this machine: X11, PulseAudio and AT-SPI ask no
// permission, so a permission counts as granted when its service answers.
// Nothing can be requested: "Freigeben" opens the desktop's sound or
// accessibility panel, else says what is missing.
class LinuxSetupPermissions : public SetupPermissions {
public:
    bool preflight(SetupPermission permission) override;
    QCoro::Task<std::optional<QString>> request(SetupPermission permission) override;
};

} // namespace vido
