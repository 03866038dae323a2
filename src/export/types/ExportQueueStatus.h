#pragma once

#include "base/ChangeNotifier.h"
#include "base/Uuid.h"

#include <QList>

namespace vido {

enum class ExportState { Waiting, Running, Cancelling, Completed, Cancelled, Failed };

struct ExportEntryState {
    Uuid id;
    ExportState state = ExportState::Waiting;
    double progress = 0; // 0…1
};

// Waiting, running or cancelling.
bool isExportActive(ExportState state);

// What views read of the export queue: its entries and a notice when their
// states or progress change.
class ExportQueueStatus {
public:
    virtual ~ExportQueueStatus() = default;
    ChangeNotifier changes;
    virtual QList<ExportEntryState> entries() const = 0;
    virtual int activeCount() const = 0;
};

} // namespace vido
