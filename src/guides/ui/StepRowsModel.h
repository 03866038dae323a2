#pragma once

#include "guides/session/StepInspection.h"

#include <QAbstractListModel>
#include <QFont>
#include <optional>

namespace vido {

// The step tab's rows for its list. A row's text is made when the list asks
// for it, so only the rows it measures or paints cost anything; a change
// that keeps the steps in their places (the event times arriving, a step
// reworded) reports the changed span instead of resetting the list.
class StepRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit StepRowsModel(QObject* parent = nullptr);

    // The steps, the event times read so far and the step being reworded;
    // whether anything changed.
    bool update(QList<RecordedStep> steps, QHash<Uuid, double> eventTimes, std::optional<QString> working);
    StepInspection::Row row(qsizetype index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::optional<double> timeOf(const RecordedStep& step) const;
    qsizetype indexOf(const std::optional<QString>& id) const;

    QList<RecordedStep> steps_;
    QHash<Uuid, double> eventTimes_;
    std::optional<QString> working_;
    qsizetype workingRow_ = -1;
    QFont body_;
    QFont heading_;
};

} // namespace vido
