#include "guides/ui/StepInspector.h"

#include "editor/inspectors/SessionForm.h"
#include "guides/ui/StepRowsModel.h"
#include "guides/ui/StepSettings.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/InspectorForm.h"
#include "ui/kit/WrappedLabel.h"
#include "ui/theme/Theme.h"

#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace vido {

namespace {

// The list measures a row's text across its whole width but places the row
// inside its spacing: a text that just fits the one would run past the other
// and be cut. Rows are measured at the width they get.
class StepRowDelegate final : public QStyledItemDelegate {
public:
    explicit StepRowDelegate(QListView* list)
        : QStyledItemDelegate(list)
        , list_(list)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int width = list_->viewport()->width() - 2 * list_->spacing();
        QStyleOptionViewItem row(option);
        row.rect.setWidth(width);
        const QSize size = QStyledItemDelegate::sizeHint(row, index);
        return {std::min(size.width(), width), size.height()};
    }

private:
    QListView* list_;
};

} // namespace

StepInspector::StepInspector(GuideFacet session, StepInspection::Models models, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , inspection_(session, std::move(models))
    , scheduler_(this, [this] { sync(); })
    , open_(new BriskButton(tr("Anleitung öffnen"), BriskButton::Kind::Secondary, this))
    , hint_(wrappedLabel(tr("Aktiviere „Schrittdaten aufzeichnen“ im Recorder, um Klicks und Eingaben als Schritte zu sehen."),
                         Theme::TypeScale::body, Theme::textSecondary, this))
    , form_(sessionForm(session, stepSettings(), {formMoreOptions(QStringLiteral("steps."), {formRow(QStringLiteral("steps.language"))})},
                        this))
    , notice_(wrappedLabel({}, Theme::TypeScale::caption, Theme::textSecondary, this))
    , empty_(wrappedLabel(tr("Für diese Aufnahme wurden keine Schrittdaten erfasst. Prüfe die Freigabe für Bedienungshilfen."),
                          Theme::TypeScale::body, Theme::textSecondary, this))
    , list_(new QListView(this))
    , rows_(new StepRowsModel(this))
{
    open_->setSymbol(QStringLiteral("book"));
    list_->setModel(rows_);
    list_->setItemDelegate(new StepRowDelegate(list_));
    list_->setWordWrap(true);
    list_->setUniformItemSizes(false);
    list_->setLayoutMode(QListView::Batched);
    list_->setSpacing(4);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    list_->setAccessibleName(tr("Schritte"));
    list_->setMinimumHeight(240);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addWidget(open_, 0, Qt::AlignLeft);
    layout->addWidget(hint_);
    layout->addWidget(form_);
    layout->addWidget(notice_);
    layout->addWidget(empty_);
    layout->addWidget(list_, 1);

    connect(open_, &QAbstractButton::clicked, this, [this] { session_.setShowingGuide(true); });
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.row() < 0 || index.row() >= rows_->rowCount())
            return;
        const StepInspection::Row row = rows_->row(index.row());
        if (row.time && !row.heading)
            session_.seek(*row.time);
    });
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = list_->indexAt(at);
        if (!index.isValid() || index.row() >= rows_->rowCount())
            return;
        QMenu* menu = menuFor(rows_->row(index.row()), this);
        if (menu->isEmpty()) {
            delete menu;
            return;
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(list_->viewport()->mapToGlobal(at));
    });
    connect(&inspection_, &StepInspection::changed, this, [this] { scheduler_.schedule(); });
    inspection_.loadEventTimes();
    sync();
}

QMenu* StepInspector::menuFor(const StepInspection::Row& row, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    if (row.canImprove) {
        QAction* improve = menu->addAction(tr("Formulierung verbessern"));
        improve->setEnabled(!inspection_.working());
        const RecordedStep step = row.step;
        const double time = *row.time;
        connect(improve, &QAction::triggered, this, [this, step, time] {
            inspection_.improveWording(step, inspection_.language(), time);
        });
    }
    if (row.canRestore) {
        const QString id = row.id;
        connect(menu->addAction(tr("Vorlage wiederherstellen")), &QAction::triggered, this,
                [this, id] { inspection_.restoreTemplate(id); });
    }
    return menu;
}

void StepInspector::sync()
{
    scheduler_.clear();
    const EditingProject& project = session_.project();
    const bool hasSteps = project.steps.has_value();
    open_->setVisible(project.guide.has_value() || (hasSteps && !project.steps->steps.isEmpty()));
    hint_->setVisible(!hasSteps);
    form_->setVisible(hasSteps);
    form_->sync();
    notice_->setVisible(hasSteps && inspection_.notice().has_value());
    notice_->setText(inspection_.notice().value_or(QString()));
    empty_->setVisible(hasSteps && project.steps->steps.isEmpty());
    list_->setVisible(hasSteps && !project.steps->steps.isEmpty());

    // Texts that change in place may wrap to another height.
    const QList<RecordedStep> steps = hasSteps ? project.steps->steps : QList<RecordedStep>();
    if (rows_->update(steps, inspection_.eventTimes(), inspection_.working()) && list_->isVisible())
        list_->doItemsLayout();
}

} // namespace vido

#include "moc_StepInspector.cpp"
