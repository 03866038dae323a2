#include "app/wiring/ShellExportQueueAdapter.h"

namespace vido {

namespace {

ExportState shellState(ExportQueue::State state)
{
    using State = ExportQueue::State;
    switch (state) {
    case State::waiting: return ExportState::Waiting;
    case State::running: return ExportState::Running;
    case State::cancelling: return ExportState::Cancelling;
    case State::completed: return ExportState::Completed;
    case State::cancelled: return ExportState::Cancelled;
    case State::failed: return ExportState::Failed;
    }
    return ExportState::Failed;
}

} // namespace

ShellExportQueueAdapter::ShellExportQueueAdapter(ExportQueue& queue)
    : queue_(queue)
{
    QObject::connect(&queue_, &ExportQueue::entriesChanged, &changes, &ChangeNotifier::changed);
}

QList<ExportEntryState> ShellExportQueueAdapter::entries() const
{
    QList<ExportEntryState> states;
    for (const ExportQueue::Entry& e : queue_.entries())
        states.append({e.id, shellState(e.state), e.progress});
    return states;
}

} // namespace vido
