#include "export/ui/ExportQueueRows.h"

#include "ui/theme/PercentText.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vido::ExportQueueRows {

namespace {

using State = ExportQueue::State;

QString tr(const char* text)
{
    return QCoreApplication::translate("ExportQueueWindow", text);
}

} // namespace

QString statusText(const ExportQueue::Entry& entry)
{
    switch (entry.state) {
    case State::waiting:
        return tr("Wartet");
    case State::running:
        return entry.progress > 0 ? percentText(entry.progress) : tr("Wird vorbereitet …");
    case State::cancelling:
        return tr("Wird abgebrochen …");
    case State::completed:
        return tr("Exportiert");
    case State::cancelled:
        return tr("Abgebrochen");
    case State::failed:
        return tr("Fehlgeschlagen · %1").arg(entry.message);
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
