#include "editor/window/EditorToolbarRules.h"

#include "ui/theme/PercentText.h"

#include <algorithm>
#include <cmath>

namespace vido::EditorToolbarRules {

QueueBadge queueBadge(const QList<ExportEntryState>& entries)
{
    QueueBadge badge;
    double sum = 0;
    for (const ExportEntryState& entry : entries) {
        if (!isExportActive(entry.state))
            continue;
        ++badge.count;
        sum += entry.progress;
    }
    badge.meanProgress = badge.count > 0 ? sum / badge.count : 0;
    return badge;
}

double ringFraction(double meanProgress)
{
    return std::isnan(meanProgress) ? 0 : std::clamp(meanProgress, 0.0, 1.0);
}

QString queueBadgeValue(const QueueBadge& badge)
{
    return QString::number(badge.count) + QStringLiteral(" Exporte · ") + percentText(badge.meanProgress);
}

bool oneRowFits(int idealWidth, int offeredWidth) { return idealWidth <= offeredWidth; }

QString renameDraft(const QString& displayName)
{
    QString draft = displayName;
    return draft.replace(u':', u'.');
}

} // namespace vido::EditorToolbarRules
