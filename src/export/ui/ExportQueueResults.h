#pragma once

#include "editor/host/EditorExportResults.h"
#include "export/ui/ExportFinishedView.h"

namespace vido {

class ExportQueue;

// The export queue's finished exports as the editor window shows them, each
// in an export finished sheet.
class ExportQueueResults final : public EditorExportResults {
public:
    ExportQueueResults(ExportQueue& queue, ExportFinishedServices services);

    QList<Uuid> resultIds() const override;
    void removeResult(const Uuid& id) override;
    QDialog* finishedSheet(const Uuid& id, const SessionFacet& session, QWidget* parent) override;

private:
    ExportQueue& queue_;
    ExportFinishedServices services_;
};

} // namespace vido
