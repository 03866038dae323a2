#include "guides/ui/StepRowsModel.h"

#include "editor/inspectors/types/EditorTime.h"
#include "ui/theme/Theme.h"

namespace vido {

StepRowsModel::StepRowsModel(QObject* parent)
    : QAbstractListModel(parent)
    , body_(Theme::TypeScale::body.font())
    , heading_(Theme::TypeScale::bodyEmphasis.font())
{
}

qsizetype StepRowsModel::indexOf(const std::optional<QString>& id) const
{
    if (!id)
        return -1;
    for (qsizetype i = 0; i < steps_.size(); ++i)
        if (steps_[i].id() == *id)
            return i;
    return -1;
}

bool StepRowsModel::update(QList<RecordedStep> steps, QHash<Uuid, double> eventTimes, std::optional<QString> working)
{
    bool samePlaces = steps.size() == steps_.size();
    qsizetype first = steps.size();
    qsizetype last = -1;
    // Lists sharing their data compare at once; otherwise only the changed span is looked at.
    if (samePlaces && steps != steps_) {
        for (qsizetype i = 0; i < steps.size(); ++i) {
            if (steps[i] != steps_[i]) {
                first = std::min(first, i);
                last = i;
            }
        }
        for (qsizetype i = first; samePlaces && i <= last; ++i)
            samePlaces = steps[i].id() == steps_[i].id();
    }
    if (!samePlaces) {
        beginResetModel();
        steps_ = std::move(steps);
        eventTimes_ = std::move(eventTimes);
        working_ = std::move(working);
        workingRow_ = indexOf(working_);
        endResetModel();
        return true;
    }
    steps_ = std::move(steps);
    if (eventTimes != eventTimes_ && !steps_.isEmpty()) {
        first = 0;
        last = steps_.size() - 1;
    }
    eventTimes_ = std::move(eventTimes);
    if (working != working_) {
        working_ = std::move(working);
        const qsizetype row = indexOf(working_);
        for (const qsizetype changed : {workingRow_, row}) {
            if (changed >= 0) {
                first = std::min(first, changed);
                last = std::max(last, changed);
            }
        }
        workingRow_ = row;
    }
    if (last < 0)
        return false;
    emit dataChanged(index(int(first)), index(int(last)));
    return true;
}

std::optional<double> StepRowsModel::timeOf(const RecordedStep& step) const
{
    if (step.events.isEmpty())
        return std::nullopt;
    const auto found = eventTimes_.constFind(step.events.first());
    return found == eventTimes_.constEnd() ? std::nullopt : std::optional<double>(*found);
}

StepInspection::Row StepRowsModel::row(qsizetype index) const
{
    return StepInspection::rowFor(steps_.value(index), eventTimes_);
}

int StepRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(steps_.size()); }

QVariant StepRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= steps_.size())
        return {};
    const RecordedStep& step = steps_[index.row()];
    const bool heading = step.kind == RecordedStep::Kind::heading;
    if (role == Qt::FontRole)
        return heading ? heading_ : body_;
    if (role != Qt::DisplayRole)
        return {};
    QString text = step.guideText();
    if (const std::optional<double> time = timeOf(step); time && !heading)
        text = formatEditorTime(*time) + QStringLiteral("  ") + text;
    if (index.row() == workingRow_)
        text += QLatin1Char('\n') + tr("Formulierung wird verbessert …");
    return text;
}

Qt::ItemFlags StepRowsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= steps_.size())
        return Qt::NoItemFlags;
    const RecordedStep& step = steps_[index.row()];
    return step.kind == RecordedStep::Kind::heading || timeOf(step) ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

} // namespace vido

#include "moc_StepRowsModel.cpp"
