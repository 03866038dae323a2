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

bool StepRowsModel::sameLook(qsizetype row, const StepInspection::Row& other, const std::optional<QString>& working) const
{
    const StepInspection::Row& shown = rows_[row];
    return shown.time == other.time && (working_ == shown.id) == (working == other.id) && shown.step == other.step;
}

bool StepRowsModel::update(QList<StepInspection::Row> rows, std::optional<QString> working)
{
    bool samePlaces = rows.size() == rows_.size();
    for (qsizetype i = 0; samePlaces && i < rows.size(); ++i)
        samePlaces = rows[i].id == rows_[i].id;
    if (!samePlaces) {
        beginResetModel();
        rows_ = std::move(rows);
        working_ = std::move(working);
        endResetModel();
        return true;
    }
    qsizetype first = rows.size();
    qsizetype last = -1;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (!sameLook(i, rows[i], working)) {
            first = std::min(first, i);
            last = i;
        }
    }
    rows_ = std::move(rows);
    working_ = std::move(working);
    if (last < 0)
        return false;
    emit dataChanged(index(int(first)), index(int(last)));
    return true;
}

int StepRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant StepRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const StepInspection::Row& row = rows_[index.row()];
    if (role == Qt::FontRole)
        return row.heading ? heading_ : body_;
    if (role != Qt::DisplayRole)
        return {};
    QString text = row.step.guideText();
    if (!row.heading && row.time)
        text = formatEditorTime(*row.time) + QStringLiteral("  ") + text;
    if (working_ == row.id)
        text += QLatin1Char('\n') + tr("Formulierung wird verbessert …");
    return text;
}

Qt::ItemFlags StepRowsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return Qt::NoItemFlags;
    const StepInspection::Row& row = rows_[index.row()];
    return row.heading || row.time ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

} // namespace vido
