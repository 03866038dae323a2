#pragma once

#include "export/types/ExportQueueStatus.h"

#include <QList>
#include <QString>

namespace vido {

// The decisions of the editor toolbar, free of widgets.
namespace EditorToolbarRules {

// The active exports (waiting, running, cancelling): their number and mean progress.
struct QueueBadge {
    int count = 0;
    double meanProgress = 0;
};
QueueBadge queueBadge(const QList<ExportEntryState>& entries);
// The ring's share: the mean kept within 0…1, 0 when not a number.
double ringFraction(double meanProgress);
// "2 Exporte · 45 %"
QString queueBadgeValue(const QueueBadge& badge);

// The one-row layout shows when its ideal width fits the offered width.
bool oneRowFits(int idealWidth, int offeredWidth);

// The name offered for editing: the shown name with the time's ":" written
// "." (as in "15.05"), since a name with ":" is refused.
QString renameDraft(const QString& displayName);

} // namespace EditorToolbarRules

} // namespace vido
