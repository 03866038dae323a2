#include "editor/window/EditorFullScreen.h"

#include "commands/ui/CommandKeyScope.h"
#include "editor/inspectors/types/EditorTime.h"
#include "editor/window/EditorPreviewSettings.h"
#include "editor/window/EditorStage.h"
#include "ui/kit/EditorIconButton.h"
#include "ui/kit/EditorScrubber.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>

namespace vido {

namespace {

// The bar's rounded, nearly opaque fill.
class ControlBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor fill = Theme::background;
        fill.setAlphaF(0.95f);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), Theme::Radius::twelve, Theme::Radius::twelve);
    }
};

} // namespace

EditorFullScreen::EditorFullScreen(EditorSession& session, EditorPreviewSettings& settings, EditorViewParts parts,
                                   QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , settings_(settings)
    , stage_(new EditorStage(session, settings, std::move(parts), true, this))
    , bar_(new ControlBar(this))
    , play_(new EditorIconButton(tr("Abspielen"), QStringLiteral("play.fill")))
    , pause_(new EditorIconButton(tr("Pause"), QStringLiteral("pause.fill")))
    , time_(new QLabel)
    , scrubber_(new EditorScrubber(&formatEditorTime))
    , hideTimer_(new QTimer(this))
{
    setObjectName(QStringLiteral("editorFullScreen"));
    setMouseTracking(true);
    filled(this, Qt::black);
    bar_->setObjectName(QStringLiteral("fullScreenControls"));
    bar_->setMaximumWidth(int(Theme::Editor::fullScreenBarMaxWidth));
    auto* row = new QHBoxLayout(bar_);
    row->setContentsMargins(int(Theme::Space::sixteen), int(Theme::Space::eight), int(Theme::Space::sixteen),
                            int(Theme::Space::eight));
    row->setSpacing(int(Theme::Space::ten));
    row->addWidget(play_);
    row->addWidget(pause_);
    time_->setObjectName(QStringLiteral("fullScreenTime"));
    time_->setFont(Theme::TypeScale::mono.font());
    setTextColor(time_, Theme::textPrimary);
    row->addWidget(time_);
    row->addWidget(scrubber_, 1);
    for (EditorIconButton* button : {play_, pause_})
        connect(button, &QAbstractButton::clicked, this, [this] {
            session_.togglePlayback();
            revealControls();
        });
    scrubber_->setSeek([this](double seconds) { session_.seek(seconds); });

    hideTimer_->setSingleShot(true);
    // A coarse timer may fire a twentieth early; the bar stays its full two seconds.
    hideTimer_->setTimerType(Qt::PreciseTimer);
    hideTimer_->setInterval(hideDelayMs);
    connect(hideTimer_, &QTimer::timeout, this, &EditorFullScreen::hideControls);
    auto* keys = new CommandKeyScope(this, {CommandContext::stage}, true);
    connect(keys, &CommandKeyScope::ran, this, &EditorFullScreen::revealControls);

    session_.onPlayingChanged(this, [this] { syncTransport(); });
    session_.onPositionChanged(this, [this] { syncTime(); });
    session_.onDurationChanged(this, [this] { syncTime(); });
    // Every pointer movement over the window shows the bar, also while the
    // scrubber is dragged, so it never fades under a running drag.
    qApp->installEventFilter(this);
    syncTransport();
    syncTime();
    hideTimer_->start();
}

EditorFullScreen::~EditorFullScreen()
{
    qApp->removeEventFilter(this);
}

QString EditorFullScreen::timeText() const
{
    return formatEditorTime(session_.position()) + QStringLiteral(" / ") + formatEditorTime(session_.duration());
}

void EditorFullScreen::revealControls()
{
    if (!controlsVisible_)
        setControlsVisible(true);
    hideTimer_->start();
}

void EditorFullScreen::hideControls()
{
    setControlsVisible(false);
}

void EditorFullScreen::setControlsVisible(bool visible)
{
    controlsVisible_ = visible;
    // Hidden, the bar takes no clicks and assistive technology skips it.
    if (visible)
        bar_->show();
    if (reduceMotion_) {
        bar_->setVisible(visible);
        return;
    }
    // The opacity effect lives only while the fade runs.
    auto* effect = new QGraphicsOpacityEffect(bar_);
    bar_->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", bar_);
    fade->setDuration(Theme::Motion::quick().durationMs());
    fade->setEasingCurve(QEasingCurve::OutCubic);
    fade->setStartValue(visible ? 0.0 : 1.0);
    fade->setEndValue(visible ? 1.0 : 0.0);
    connect(fade, &QPropertyAnimation::finished, bar_, [this, visible] {
        bar_->setGraphicsEffect(nullptr);
        bar_->setVisible(visible && controlsVisible_);
    });
    bar_->setAttribute(Qt::WA_TransparentForMouseEvents, !visible);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void EditorFullScreen::syncTransport()
{
    play_->setVisible(!session_.playing());
    pause_->setVisible(session_.playing());
}

void EditorFullScreen::syncTime()
{
    time_->setText(timeText());
    scrubber_->setDuration(session_.duration());
    scrubber_->setPosition(session_.position());
}

bool EditorFullScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == window())
        revealControls();
    return QWidget::eventFilter(watched, event);
}

void EditorFullScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    stage_->setGeometry(rect());
    placeBar();
}

void EditorFullScreen::placeBar()
{
    const int margin = int(Theme::Editor::stagePadding);
    const int width = std::min(this->width() - 2 * margin, bar_->maximumWidth());
    const int height = bar_->sizeHint().height();
    bar_->setGeometry((this->width() - width) / 2, this->height() - margin - height, width, height);
    bar_->raise();
}

} // namespace vido

#include "moc_EditorFullScreen.cpp"
