#pragma once

#include <QString>

namespace vido::CrashSignals {

// Catches SEGV, BUS, ILL, FPE and ABRT on an alternate stack: the handler
// writes the signal and the stack's frames into a pending file of `folder`
// and raises the signal again, so the process still dies of it. Everything
// the handler needs is prepared here, since it may only call async-signal-safe
// functions. Call once, early.
void install(const QString& folder, const QByteArray& version);

// The build id of the running executable as hex text, empty when it has none.
QByteArray buildId();

} // namespace vido::CrashSignals
