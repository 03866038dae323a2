#include "export/ui/ExportQueueRows.h"

#include "ui/theme/PercentText.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vido::ExportQueueRows {

namespace {

using State = ExportQueue::State;

QString exportQueueTr(const char* text)
{
    return QCoreApplication::translate("ExportQueueWindow", text);
}

} // namespace

QString statusText(const ExportQueue::Entry& entry)
{
    switch (entry.state) {
    case State::waiting:
        return exportQueueTr("Wartet");
    case State::running:
        return entry.progress > 0 ? percentText(entry.progress) : exportQueueTr("Wird vorbereitet …");
    case State::cancelling:
        return exportQueueTr("Wird abgebrochen …");
    case State::completed:
        return exportQueueTr("Exportiert");
    case State::cancelled:
        return exportQueueTr("Abgebrochen");
    case State::failed:
        return exportQueueTr("Fehlgeschlagen · %1").arg(entry.message);
    }
    return {};
}

Action action(State state)
{
    switch (state) {
    case State::waiting:
    case State::running:
        return Action::cancel;
    case State::completed:
        return Action::reveal;
    default:
        return Action::none;
    }
}

bool showsProgress(State state)
{
    return state == State::running || state == State::cancelling;
}

QString fileName(const ExportQueue::Entry& entry)
{
    return QFileInfo(entry.destination).fileName();
}

bool canRemoveFinished(const QList<ExportQueue::Entry>& entries)
{
    return std::any_of(entries.begin(), entries.end(), [](const ExportQueue::Entry& entry) { return !entry.isActive(); });
}

} // namespace vido::ExportQueueRows
