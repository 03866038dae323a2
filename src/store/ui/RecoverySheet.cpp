#include "store/ui/RecoverySheet.h"

#include "store/EditorProjectName.h"
#include "ui/kit/BusyIndicator.h"
#include "ui/kit/MiddleElidedLabel.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>

namespace vido {

RecoverySheet::RecoverySheet(RecordingLibrary& library, std::function<void(const QString&)> recover, QWidget* parent)
    : QDialog(parent)
    , library_(library)
    , recover_(std::move(recover))
    , list_(new QVBoxLayout)
    , message_(new QLabel(this))
    , close_(new QPushButton(tr("Schließen"), this))
{
    setWindowModality(Qt::WindowModal);
    setFixedSize(fixedSize);
    auto* title = new QLabel(tr("Unterbrochene Aufnahmen"), this);
    QFont titleFont = title->font();
    titleFont.setPixelSize(17);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* hint = new QLabel(tr("Lesbare Abschnitte lassen sich als Projekt öffnen."), this);
    hint->setForegroundRole(QPalette::PlaceholderText);
    message_->setForegroundRole(QPalette::PlaceholderText);
    message_->setWordWrap(true);

    auto* listWidget = new QWidget;
    list_->setContentsMargins(0, 0, 0, 0);
    list_->addStretch(1);
    listWidget->setLayout(list_);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(listWidget);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(24, 24, 24, 24);
    stack->setSpacing(16);
    stack->addWidget(title);
    stack->addWidget(hint);
    stack->addWidget(scroll, 1);
    stack->addWidget(message_);
    stack->addWidget(close_, 0, Qt::AlignLeft);
    connect(close_, &QPushButton::clicked, this, [this] {
        library_.setShowingRecovery(false);
    });
    sync();
}

QPushButton* RecoverySheet::recoverButton(const QString& take) const
{
    for (const Row& row : rows_)
        if (row.take == take)
            return row.button;
    return nullptr;
}

void RecoverySheet::sync()
{
    // Rows follow the list by URL; unchanged rows keep their widgets.
    QList<Row> kept;
    for (const QString& take : library_.interruptedTakes()) {
        auto found = std::find_if(rows_.begin(), rows_.end(), [&](const Row& row) { return row.take == take; });
        if (found != rows_.end()) {
            kept.append(*found);
            rows_.erase(found);
            continue;
        }
        auto* widget = new QWidget;
        auto* row = new QHBoxLayout(widget);
        row->setContentsMargins(0, 0, 0, 0);
        QProgressBar* progress = busyIndicator(QSize(60, 8));
        auto* button = new QPushButton(tr("Wiederherstellen"));
        row->addWidget(new MiddleElidedLabel(EditorProjectName::baseName(take)), 1);
        row->addWidget(progress);
        row->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, take] { recover_(take); });
        list_->insertWidget(list_->count() - 1, widget);
        kept.append({take, widget, progress, button});
    }
    for (const Row& row : std::as_const(rows_))
        delete row.widget;
    rows_ = kept;

    const bool busy = library_.recovering().has_value();
    for (const Row& row : std::as_const(rows_)) {
        row.progress->setVisible(library_.recovering() == row.take);
        row.button->setEnabled(!busy);
    }
    close_->setEnabled(!busy);
    message_->setVisible(library_.recoveryMessage().has_value());
    message_->setText(library_.recoveryMessage().value_or(QString()));
}

void RecoverySheet::reject()
{
    if (library_.recovering())
        return;
    library_.setShowingRecovery(false);
}

void RecoverySheet::closeEvent(QCloseEvent* event)
{
    event->ignore();
    reject();
}

} // namespace vido

#include "moc_RecoverySheet.cpp"
