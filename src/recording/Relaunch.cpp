#include "recording/Relaunch.h"

namespace vido {

QStringList Relaunch::arguments(qint64 pid, const QString& executable)
{
    // Waits up to 12 s for this process to end, then becomes the new one.
    const QString script = QStringList{
        QStringLiteral("for attempt in $(seq 1 60); do"),
        QStringLiteral("    if ! kill -0 \"$1\" 2>/dev/null; then exec \"$2\"; fi"),
        QStringLiteral("    /bin/sleep 0.2"),
        QStringLiteral("done"),
    }.join(QLatin1Char('\n'));
    return {QStringLiteral("-c"), script, QStringLiteral("restart-brisktallow"), QString::number(pid), executable};
}

void Relaunch::relaunchApplication(const Host& host, qint64 pid, const QString& executable)
{
    if (host.phase != RecorderPhase::ready || !host.needsRelaunchForKeyboard)
        return;
    if (host.startDetached(QStringLiteral("/bin/sh"), arguments(pid, executable)))
        host.requestQuit();
    else
        host.setStatus(QStringLiteral("Bitte App neu starten."));
}

} // namespace vido
