#include "export/ui/ExportQueueRow.h"

#include "export/ui/ExportQueueRows.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/MiddleElidedLabel.h"
#include "ui/kit/PlaybackProgressTrack.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/PercentText.h"
#include "ui/theme/Theme.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vido {

namespace {

class ExportProgressAccessible : public QAccessibleWidget {
public:
    explicit ExportProgressAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::ProgressBar)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return static_cast<const ExportProgressBar*>(widget())->percent();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
};

QAccessibleInterface* progressFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("vido::ExportProgressBar") && object && object->isWidgetType())
        return new ExportProgressAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

ExportProgressBar::ExportProgressBar(QWidget* parent)
    : QWidget(parent)
    , track_(new PlaybackProgressTrack(this))
{
    static const bool installed = [] {
        QAccessible::installFactory(progressFactory);
        return true;
    }();
    Q_UNUSED(installed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(track_);
    track_->setShowPlayhead(true);
    setAccessibleName(tr("Exportfortschritt"));
}

void ExportProgressBar::setFraction(double fraction)
{
    track_->setFraction(fraction);
    setToolTip(percent());
}

QString ExportProgressBar::percent() const
{
    return percentText(track_->fraction());
}

ExportQueueRow::ExportQueueRow(QWidget* parent)
    : QWidget(parent)
    , name_(new MiddleElidedLabel({}, this))
    , progress_(new ExportProgressBar(this))
    , status_(new QLabel(this))
    , cancel_(new BriskButton(tr("Abbrechen"), BriskButton::Kind::Secondary, this))
    , reveal_(new BriskButton(tr("Im Dateimanager zeigen"), BriskButton::Kind::Secondary, this))
{
    setObjectName(QStringLiteral("exportRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(16);
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    name_->setObjectName(QStringLiteral("fileName"));
    name_->setTextFormat(Qt::PlainText);
    setTextColor(name_, Theme::textPrimary);
    progress_->setObjectName(QStringLiteral("progress"));
    status_->setObjectName(QStringLiteral("status"));
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    status_->setFont(Theme::TypeScale::caption.font());
    setTextColor(status_, Theme::textSecondary);
    column->addWidget(name_);
    column->addWidget(progress_);
    column->addWidget(status_);
    row->addLayout(column, 1);
    cancel_->setObjectName(QStringLiteral("cancel"));
    reveal_->setObjectName(QStringLiteral("reveal"));
    row->addWidget(cancel_);
    row->addWidget(reveal_);
    connect(cancel_, &QAbstractButton::clicked, this, &ExportQueueRow::cancelPressed);
    connect(reveal_, &QAbstractButton::clicked, this, &ExportQueueRow::revealPressed);
}

void ExportQueueRow::display(const ExportQueue::Entry& entry)
{
    name_->setFullText(ExportQueueRows::fileName(entry));
    const bool bar = ExportQueueRows::showsProgress(entry.state);
    progress_->setVisible(bar);
    progress_->setFraction(entry.progress);
    status_->setText(ExportQueueRows::statusText(entry));
    const ExportQueueRows::Action action = ExportQueueRows::action(entry.state);
    cancel_->setVisible(action == ExportQueueRows::Action::cancel);
    reveal_->setVisible(action == ExportQueueRows::Action::reveal);
}

} // namespace vido

#include "moc_ExportQueueRow.cpp"
