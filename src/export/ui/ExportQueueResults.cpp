#include "export/ui/ExportQueueResults.h"

#include "export/ExportQueue.h"

namespace vido {

ExportQueueResults::ExportQueueResults(ExportQueue& queue, ExportFinishedServices services)
    : queue_(queue)
    , services_(std::move(services))
{
    connect(&queue_, &ExportQueue::resultsChanged, this, &EditorExportResults::changed);
}

QList<Uuid> ExportQueueResults::resultIds() const
{
    QList<Uuid> ids;
    for (const ExportResult& result : queue_.results())
        ids.append(result.id);
    return ids;
}

void ExportQueueResults::removeResult(const Uuid& id)
{
    queue_.removeResult(id);
}

QDialog* ExportQueueResults::finishedSheet(const Uuid& id, const SessionFacet& session, QWidget* parent)
{
    for (const ExportResult& result : queue_.results())
        if (result.id == id)
            return new ExportFinishedView(result, session, services_, parent);
    return nullptr;
}

} // namespace vido
