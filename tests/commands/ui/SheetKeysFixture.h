#pragma once

#include "commands/ui/CommandKeyScope.h"
#include "commands/ui/PlainKeyFilter.h"

#include <QApplication>

namespace vido::test {

// The application's route for a sheet's keys: Return reaches the sheet
// through the registry, as in the running application.
struct SheetKeys {
    CommandRegistry registry;
    PlainKeyFilter filter{registry};

    SheetKeys()
    {
        registerSheetKeys(registry);
        qApp->installEventFilter(&filter);
    }
};

} // namespace vido::test
