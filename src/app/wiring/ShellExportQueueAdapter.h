#pragma once

#include "app/shell/core/ShellServices.h"
#include "export/ExportQueue.h"

namespace vido {

// The export queue as the quit flow and the rename check see it.
class ShellExportQueueAdapter final : public ShellExportQueue {
public:
    explicit ShellExportQueueAdapter(ExportQueue& queue);

    QList<ExportEntryState> entries() const override;
    int activeCount() const override { return queue_.activeCount(); }
    void cancel(const Uuid& id) override { queue_.cancel(id); }

private:
    ExportQueue& queue_;
};

} // namespace vido
