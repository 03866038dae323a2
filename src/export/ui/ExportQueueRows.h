#pragma once

#include "export/ExportQueue.h"

#include <QList>
#include <QString>

// What a row of the export queue window shows for its entry.
namespace vido::ExportQueueRows {

enum class Action { none, cancel, reveal };

QString statusText(const ExportQueue::Entry& entry);
Action action(ExportQueue::State state);
bool showsProgress(ExportQueue::State state);
// The file name of the destination.
QString fileName(const ExportQueue::Entry& entry);
// Some entry is completed, cancelled or failed.
bool canRemoveFinished(const QList<ExportQueue::Entry>& entries);

} // namespace vido::ExportQueueRows
