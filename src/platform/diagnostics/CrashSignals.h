#pragma once

#include <QString>

namespace vido::CrashSignals {

// Catches SEGV, BUS, ILL, FPE and ABRT on an alternate stack: the handler
// writes the signal, the loaded objects and the stack's raw frame addresses
// into a pending file of `folder` and raises the signal again, so the process
// still dies of it. Everything the handler needs is prepared here, since it
// may only call async-signal-safe functions. Call once, early.
void install(const QString& folder, const QByteArray& version);

// The build id of the running executable as hex text, empty when it has none.
QByteArray buildId();

// The first lines of a pending file: version, build id and executable path.
QByteArray reportHeader(const QByteArray& version);

} // namespace vido::CrashSignals
