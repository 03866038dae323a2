#include "export/ui/ExportQueueWindow.h"

#include "export/ExportQueue.h"
#include "export/ui/ExportQueueRow.h"
#include "export/ui/ExportQueueRows.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vido {

namespace {

QWidget* emptyContent(QWidget* parent)
{
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("emptyQueue"));
    auto* column = new QVBoxLayout(view);
    column->addStretch();
    auto* symbol = new QLabel(view);
    symbol->setPixmap(symbolPixmap(QStringLiteral("film"), 40, Theme::textTertiary, view->devicePixelRatioF()));
    symbol->setAlignment(Qt::AlignCenter);
    auto* title = new QLabel(ExportQueueWindow::tr("Keine Exporte"), view);
    title->setFont(Theme::TypeScale::headline.font());
    title->setAlignment(Qt::AlignCenter);
    setTextColor(title, Theme::textPrimary);
    auto* description = new QLabel(ExportQueueWindow::tr("Im Editor kannst du Videos zur Warteschlange hinzufügen."), view);
    description->setAlignment(Qt::AlignCenter);
    description->setWordWrap(true);
    setTextColor(description, Theme::textSecondary);
    column->addWidget(symbol);
    column->addWidget(title);
    column->addWidget(description);
    column->addStretch();
    return view;
}

} // namespace

ExportQueueWindow::ExportQueueWindow(ExportQueue& queue, Reveal reveal, QWidget* parent)
    : QWidget(parent)
    , queue_(queue)
    , reveal_(std::move(reveal))
    , scheduler_(this, [this] { sync(); })
    , removeFinished_(new BriskButton(tr("Abgeschlossene entfernen"), BriskButton::Kind::Secondary, this))
    , empty_(emptyContent(this))
{
    filled(this, Theme::surface);
    setMinimumSize(540, 260);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(tr("Exporte"), this);
    title->setFont(Theme::FontToken{22, QFont::DemiBold}.font());
    setTextColor(title, Theme::textPrimary);
    header->addWidget(title);
    header->addStretch();
    removeFinished_->setObjectName(QStringLiteral("removeFinished"));
    header->addWidget(removeFinished_);
    column->addLayout(header);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("entries"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Rows wrap their status to the width there is.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_ = filled(new QWidget, Theme::surface);
    rows_ = new QVBoxLayout(list_);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(0);
    rows_->addStretch();
    scroll->setWidget(list_);
    scroll_ = scroll;
    column->addWidget(empty_, 1);
    column->addWidget(scroll, 1);

    // The list grows after its rows are laid out.
    connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ExportQueueWindow::keepRunningInView);
    connect(removeFinished_, &QAbstractButton::clicked, this, [this] { queue_.removeFinished(); });
    connect(&queue_, &ExportQueue::entriesChanged, this, [this] { scheduler_.schedule(); });
    connect(&queue_, &ExportQueue::resultsChanged, this, [this] { scheduler_.schedule(); });
    sync();
}

void ExportQueueWindow::sync()
{
    scheduler_.clear();
    const QList<ExportQueue::Entry>& entries = queue_.entries();
    removeFinished_->setEnabled(ExportQueueRows::canRemoveFinished(entries));
    empty_->setVisible(entries.isEmpty());
    scroll_->setVisible(!entries.isEmpty());

    QHash<Uuid, ExportQueueRow*> kept;
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const ExportQueue::Entry& entry = entries[index];
        ExportQueueRow* row = rowById_.take(entry.id);
        if (!row) {
            row = new ExportQueueRow(list_);
            const Uuid id = entry.id;
            connect(row, &ExportQueueRow::cancelPressed, this, [this, id] { queue_.cancel(id); });
            connect(row, &ExportQueueRow::revealPressed, this, [this, id] {
                for (const ExportQueue::Entry& shown : queue_.entries())
                    if (shown.id == id && reveal_)
                        reveal_(shown.destination);
            });
        }
        // Entries keep their order; the stretch stays last.
        if (rows_->indexOf(row) != index) {
            rows_->removeWidget(row);
            rows_->insertWidget(int(index), row);
        }
        row->display(entry);
        row->setVisible(true);
        kept.insert(entry.id, row);
    }
    for (ExportQueueRow* gone : std::as_const(rowById_)) {
        rows_->removeWidget(gone);
        gone->hide();
        gone->deleteLater();
    }
    rowById_ = std::move(kept);
    keepRunningInView();
}

void ExportQueueWindow::keepRunningInView()
{
    for (const ExportQueue::Entry& entry : queue_.entries())
        if (entry.state == ExportQueue::State::running)
            if (ExportQueueRow* row = rowById_.value(entry.id)) {
                scroll_->ensureWidgetVisible(row, 0, 0);
                return;
            }
}

} // namespace vido

#include "moc_ExportQueueWindow.cpp"
