#pragma once

#include "base/Uuid.h"
#include "ui/kit/SyncScheduler.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace vido {

class BriskButton;
class ExportQueue;
class ExportQueueRow;

// The content of the export queue window: every entry of the export queue with
// its file name, progress and state, a button to cancel a waiting or running
// export or to show a finished file, and one to clear the finished entries.
// Rows are kept by entry id and reused; the window keeps no state of its own.
class ExportQueueWindow : public QWidget {
    Q_OBJECT
public:
    using Reveal = std::function<void(const QString& path)>;

    ExportQueueWindow(ExportQueue& queue, Reveal reveal, QWidget* parent = nullptr);

    // Runs the pending update now.
    void sync();

private:
    // Scrolls the running export's row into view.
    void keepRunningInView();

    ExportQueue& queue_;
    Reveal reveal_;
    SyncScheduler scheduler_;
    BriskButton* removeFinished_;
    QWidget* empty_;
    QScrollArea* scroll_;
    QWidget* list_;
    QVBoxLayout* rows_;
    QHash<Uuid, ExportQueueRow*> rowById_;
};

} // namespace vido
