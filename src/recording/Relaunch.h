#pragma once

#include "store/RecorderPhase.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vido {

// Starting the application anew once keyboard access was granted while it
// ran. On X11 that access is always there from the start, so the recorder
// never asks for it; the steps stay as the recorder window expects them.
class Relaunch {
public:
    struct Host {
        RecorderPhase phase = RecorderPhase::ready;
        bool needsRelaunchForKeyboard = false;
        std::function<void(const QString&)> setStatus;
        std::function<void()> requestQuit;
        // Starts a process that outlives the application; false on failure.
        std::function<bool(const QString& program, const QStringList& arguments)> startDetached;
    };

    // "/bin/sh" with the waiting script, its name, the pid and the executable.
    static QStringList arguments(qint64 pid, const QString& executable);
    static void relaunchApplication(const Host& host, qint64 pid, const QString& executable);
};

} // namespace vido
