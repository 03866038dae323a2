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

QList<ExportEntryState> ShellExportQueueAdapter::entries() const
{
    QList<ExportEntryState> states;
    for (const ExportQueue::Entry& e : queue_.entries())
        states.append({e.id, shellState(e.state)});
    return states;
}

} // namespace vido
