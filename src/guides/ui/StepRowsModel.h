#pragma once

#include "guides/session/StepInspection.h"

#include <QAbstractListModel>
#include <QFont>
#include <optional>

namespace vido {

// The step tab's rows for its list. Texts are made when the list asks for
// them, so only the rows it measures or paints cost anything; a change that
// keeps the steps in place (the event times arriving, a step reworded)
// reports the changed span instead of resetting the list.
class StepRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit StepRowsModel(QObject* parent = nullptr);

    // Whether anything changed.
    bool update(QList<StepInspection::Row> rows, std::optional<QString> working);
    const QList<StepInspection::Row>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool sameLook(qsizetype row, const StepInspection::Row& other, const std::optional<QString>& working) const;

    QList<StepInspection::Row> rows_;
    std::optional<QString> working_;
    QFont body_;
    QFont heading_;
};

} // namespace vido
