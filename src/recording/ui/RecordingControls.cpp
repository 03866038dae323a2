#include "recording/ui/RecordingControls.h"

#include "recording/Recorder.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/ShortcutText.h"
#include "ui/theme/Theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QTimer>

namespace vido {

namespace {

constexpr int dotSize = 8;
constexpr int barWidth = 3;
constexpr int barSpacing = 3;
constexpr int stopSymbolSize = 14;
constexpr int symbolSpacing = 6;

class StateDot : public QWidget {
public:
    explicit StateDot(const RecordingControlsState& state) : state_(state) { setFixedSize(dotSize, dotSize); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(state_.dotColor);
        painter.drawEllipse(rect());
    }

private:
    const RecordingControlsState& state_;
};

// Five bars 6, 8, … 14 high, lit from the left as the level rises.
class LevelMeter : public QWidget {
public:
    explicit LevelMeter(const RecordingControlsState& state) : state_(state)
    {
        const int n = RecordingControlsState::barCount;
        setFixedSize(n * barWidth + (n - 1) * barSpacing, barHeight(n));
        setAccessibleName(tr("Mikrofonpegel"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (int n = 1; n <= RecordingControlsState::barCount; ++n) {
            const int h = barHeight(n);
            const QRectF bar((n - 1) * (barWidth + barSpacing), (height() - h) / 2.0, barWidth, h);
            painter.setBrush(n <= state_.litBars ? Theme::success : Theme::strongBorder);
            painter.drawRoundedRect(bar, 1, 1);
        }
    }

private:
    static int barHeight(int n) { return 2 * n + 4; }
    const RecordingControlsState& state_;
};

// A light rounded button with the red stop square and a dark label.
class StopButton : public QAbstractButton {
public:
    explicit StopButton(const RecordingControlsState& state) : state_(state)
    {
        setText(tr("Stopp"));
        setFont(Theme::TypeScale::bodyEmphasis.font());
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
    }

    QSize sizeHint() const override
    {
        const int textWidth = fontMetrics().horizontalAdvance(text());
        const int margin = qRound(Theme::Space::twelve);
        return QSize(margin + stopSymbolSize + symbolSpacing + textWidth + margin, qRound(Theme::Size::stopControlHeight));
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(state_.stopOpacity);
        QPainterPath background;
        background.addRoundedRect(QRectF(rect()), Theme::Radius::ten, Theme::Radius::ten);
        painter.fillPath(background, Theme::textPrimary);
        const int margin = qRound(Theme::Space::twelve);
        const QRect symbol(margin, (height() - stopSymbolSize) / 2, stopSymbolSize, stopSymbolSize);
        painter.drawPixmap(symbol, symbolPixmap(QStringLiteral("stop.fill"), stopSymbolSize, Theme::danger, devicePixelRatioF()));
        painter.setPen(Theme::canvas);
        painter.drawText(rect().adjusted(symbol.right() + 1 + symbolSpacing, 0, -margin, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    const RecordingControlsState& state_;
};

} // namespace

RecordingControls::RecordingControls(Recorder& recorder, QWidget* parent)
    : QWidget(parent)
    , recorder_(recorder)
    , dot_(new StateDot(state_))
    , elapsed_(new QLabel)
    , meter_(new LevelMeter(state_))
    , progress_(new QProgressBar)
    , pauseButton_(new BriskButton({}, BriskButton::Kind::Secondary))
    , stopButton_(new StopButton(state_))
    , clock_(new QTimer(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(Theme::Space::eight));
    elapsed_->setFont(Theme::TypeScale::mono.font());
    elapsed_->setAccessibleName(tr("Aufnahmedauer"));
    QPalette palette = elapsed_->palette();
    palette.setColor(QPalette::WindowText, Theme::textPrimary);
    elapsed_->setPalette(palette);
    progress_->setRange(0, 0); // indeterminate
    progress_->setTextVisible(false);
    progress_->setFixedSize(40, 6);
    pauseButton_->setToolTip(
        tr("Pause oder Fortsetzen (%1)").arg(shortcutText(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P))));
    pauseButton_->setFocusPolicy(Qt::NoFocus);
    for (QWidget* widget : {dot_, static_cast<QWidget*>(elapsed_), meter_})
        row->addWidget(widget, 0, Qt::AlignVCenter);
    row->addSpacing(4);
    row->addStretch(1);
    for (QWidget* widget : {static_cast<QWidget*>(progress_), static_cast<QWidget*>(pauseButton_), static_cast<QWidget*>(stopButton_)})
        row->addWidget(widget, 0, Qt::AlignVCenter);

    connect(pauseButton_, &QAbstractButton::clicked, this, [this] { recorder_.togglePause(); });
    connect(stopButton_, &QAbstractButton::clicked, this, [this] { recorder_.stopRecording(); });
    connect(&recorder_, &Recorder::phaseChanged, this, &RecordingControls::scheduleSync);
    for (auto changed : {&Recorder::startedAtChanged, &Recorder::segmentStoppedAtChanged,
                         &Recorder::completedDurationChanged, &Recorder::microphoneChanged, &Recorder::microphoneLevelChanged})
        connect(&recorder_, changed, this, &RecordingControls::scheduleSync);
    clock_->setInterval(200);
    connect(clock_, &QTimer::timeout, this, &RecordingControls::sync);
    clock_->start();
    sync();
}

QAbstractButton* RecordingControls::pauseButton() const { return pauseButton_; }

void RecordingControls::scheduleSync() { syncScheduler_.schedule(); }

void RecordingControls::sync()
{
    syncScheduler_.clear();
    const RecorderReading reading{recorder_.phase(), recorder_.startedAt(), recorder_.segmentStoppedAt(),
                                  recorder_.completedDuration(), recorder_.microphone(), recorder_.microphoneLevel()};
    const QString shownSymbol = state_.pauseSymbol;
    state_ = recordingControlsState(reading, QDateTime::currentDateTimeUtc());
    const QSignalBlocker blocker(this);
    elapsed_->setText(state_.elapsedText);
    elapsed_->setAccessibleDescription(tr("%1 Sekunden").arg(state_.elapsedSeconds));
    meter_->setVisible(state_.showsMeter);
    meter_->setAccessibleDescription(state_.levelText);
    progress_->setVisible(state_.showsProgress);
    pauseButton_->setText(state_.pauseLabel);
    // The clock and the level sync often; the icon is drawn only when it changes.
    if (state_.pauseSymbol != shownSymbol)
        pauseButton_->setIcon(symbolIcon(state_.pauseSymbol, Theme::textPrimary));
    pauseButton_->setEnabled(state_.controlsEnabled);
    stopButton_->setEnabled(state_.controlsEnabled);
    stopButton_->update();
    dot_->update();
    meter_->update();
}

} // namespace vido

#include "moc_RecordingControls.cpp"
