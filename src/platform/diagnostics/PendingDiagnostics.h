#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace vido::PendingDiagnostics {

// Turns the pending crash and hang files of `folder` into JSON payloads
// ({"crashDiagnostics": […]} or {"hangDiagnostics": […]}, each entry with
// its signal or duration, named frames, build id and version), oldest first,
// and removes the files. Unreadable files are dropped.
QList<QByteArray> take(const QString& folder);

} // namespace vido::PendingDiagnostics
