#include "recording/ui/RecorderActionRow.h"

#include "recording/Recorder.h"
#include "recording/ui/RecorderViewState.h"
#include "ui/kit/BusyIndicator.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>

namespace vido {

namespace {

constexpr int spacing = 9;
constexpr int webcamSymbolSize = 15;
constexpr int progressWidth = 48;

QHBoxLayout* rowLayout(QWidget* page)
{
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

RecorderActionRow::RecorderActionRow(Recorder& recorder, const ControlsFactory& controls, QWidget* parent)
    : QWidget(parent)
    , recorder_(recorder)
    , pages_(new QStackedWidget(this))
    , idle_(new QWidget(pages_))
    , countdown_(new QWidget(pages_))
    , controls_(controls ? controls(pages_) : new QWidget(pages_))
    , choose_(new BriskButton(tr("Bildschirmquelle …"), BriskButton::Kind::Secondary, idle_))
    , progress_(busyIndicator(QSize(progressWidth, 6), idle_))
    , webcam_(new QLabel(idle_))
    , summary_(new QLabel(idle_))
    , record_(new BriskButton(tr("Aufnehmen"), BriskButton::Kind::Stop, idle_))
    , cancel_(new BriskButton(tr("Abbrechen"), BriskButton::Kind::Secondary, countdown_))
{
    choose_->setSymbol(QStringLiteral("macwindow"));
    record_->setSymbol(QStringLiteral("record.circle"));
    webcam_->setPixmap(symbolPixmap(QStringLiteral("video.fill"), webcamSymbolSize, Theme::accent, devicePixelRatioF()));
    webcam_->setAccessibleName(tr("Webcam aktiv"));
    Theme::FontToken summaryFont = Theme::TypeScale::caption;
    summaryFont.monospaced = true;
    summary_->setFont(summaryFont.font());
    QPalette secondary = summary_->palette();
    secondary.setColor(QPalette::WindowText, Theme::textSecondary);
    summary_->setPalette(secondary);

    QHBoxLayout* idle = rowLayout(idle_);
    idle->addWidget(choose_);
    idle->addWidget(progress_);
    idle->addStretch();
    idle->addWidget(webcam_);
    idle->addWidget(summary_);
    idle->addWidget(record_);
    QHBoxLayout* counting = rowLayout(countdown_);
    counting->addWidget(busyIndicator(QSize(progressWidth, 6), countdown_));
    counting->addStretch();
    counting->addWidget(cancel_);

    pages_->addWidget(idle_);
    pages_->addWidget(countdown_);
    pages_->addWidget(controls_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);

    connect(choose_, &QAbstractButton::clicked, this, [this] { recorder_.chooseSource(); });
    connect(record_, &QAbstractButton::clicked, this, [this] { recorder_.startRecording(); });
    connect(cancel_, &QAbstractButton::clicked, this, [this] { recorder_.cancelCountdown(); });
}

QWidget* RecorderActionRow::currentPage() const { return pages_->currentWidget(); }

void RecorderActionRow::sync()
{
    const RecorderActionRowState state = RecorderActionRowState::of(recorder_);
    switch (state.mode) {
    case RecorderActionRowState::Mode::countdown: pages_->setCurrentWidget(countdown_); break;
    case RecorderActionRowState::Mode::recording: pages_->setCurrentWidget(controls_); break;
    case RecorderActionRowState::Mode::idle: pages_->setCurrentWidget(idle_); break;
    }
    choose_->setEnabled(state.chooseEnabled);
    progress_->setVisible(state.showsProgress);
    webcam_->setVisible(state.showsWebcam);
    summary_->setText(state.summary);
    record_->setEnabled(state.recordEnabled);
}

} // namespace vido

#include "moc_RecorderActionRow.cpp"
