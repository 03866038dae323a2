#include "editor/window/EditorTrimControls.h"

#include "audio/session/AudioAnalysisFacet.h"
#include "commands/CommandIds.h"
#include "commands/ui/CommandKeyScope.h"
#include "editor/inspectors/types/EditorTime.h"
#include "editor/timeline/base/TimelineMetrics.h"
#include "editor/window/SectionsPopover.h"
#include "editor/window/SilencePopover.h"
#include "editor/window/TimelineHeightHandle.h"
#include "editor/window/TrimControlRules.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/EditorIconButton.h"
#include "ui/kit/EditorScrubber.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace vido {

namespace {

// The round play and pause button of the command row.
class PlayButton : public QAbstractButton {
public:
    explicit PlayButton(QWidget* parent = nullptr)
        : QAbstractButton(parent)
    {
        const int side = int(Theme::Size::largeControlHeight);
        setFixedSize(side, side);
        setCursor(Qt::PointingHandCursor);
    }

    void setPlaying(bool playing)
    {
        playing_ = playing;
        const QString text = playing ? tr("Pause") : tr("Abspielen");
        setAccessibleName(text);
        setToolTip(text);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(isEnabled() ? 1 : 0.4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::textPrimary);
        painter.drawEllipse(rect());
        const int icon = 14;
        painter.drawPixmap(QRect((width() - icon) / 2, (height() - icon) / 2, icon, icon),
                           symbolPixmap(playing_ ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"), icon,
                                        Theme::canvas, devicePixelRatioF()));
    }

private:
    bool playing_ = false;
};

// A lettered command: the button and its key letter, which assistive
// technologies skip.
BriskButton* commandButton(QBoxLayout* row, const QString& title, const QString& symbol, const QString& key,
                           const QString& help)
{
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::four));
    auto* button = new BriskButton(title, BriskButton::Kind::Secondary);
    button->setSymbol(symbol);
    button->setToolTip(help);
    button->setObjectName(title);
    layout->addWidget(button);
    auto* letter = new QLabel(key);
    letter->setFont(Theme::TypeScale::micro.font());
    setTextColor(letter, Theme::textTertiary);
    hideFromAccessibility(letter);
    layout->addWidget(letter);
    row->addWidget(holder);
    return button;
}

} // namespace

EditorTrimControls::EditorTrimControls(EditorSession& session, const EditorViewParts& parts, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , scheduler_(this, [this] { sync(); })
{
    setObjectName(QStringLiteral("editorTrimControls"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, int(Theme::Space::eight));
    column->setSpacing(int(Theme::Space::eight));

    handle_ = new TimelineHeightHandle([this] { return height_; }, [this](double height) { setTimelineHeight(height); });
    column->addWidget(handle_);

    commandRow_ = new QWidget;
    commandRow_->setObjectName(QStringLiteral("commandRow"));
    commandRow_->setMinimumHeight(int(Theme::Editor::trimBarMinHeight));
    auto* commands = new QHBoxLayout(commandRow_);
    commands->setContentsMargins(0, 0, 0, 0);
    commands->setSpacing(int(Theme::Space::eight));
    buildCommandRow(commands, session, parts);
    column->addWidget(commandRow_);

    rangeRow_ = new QWidget;
    auto* range = new QHBoxLayout(rangeRow_);
    range->setContentsMargins(0, 0, 0, 0);
    range->setSpacing(int(Theme::Space::ten));
    scrubber_ = new EditorScrubber(&formatEditorTime);
    scrubber_->setSeek([this](double seconds) { session_.seek(seconds); });
    range->addWidget(scrubber_, 1);
    range_ = new QLabel;
    range_->setObjectName(QStringLiteral("exportRange"));
    range_->setFont(Theme::TypeScale::mono.font());
    setTextColor(range_, Theme::Editor::accentLight);
    range->addWidget(range_);
    column->addWidget(rangeRow_);

    timeline_ = parts.timeline ? parts.timeline(session, nullptr) : new QWidget;
    // The timeline gives way first when the block is short.
    timeline_->setMinimumHeight(0);
    timeline_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    column->addWidget(timeline_, 1);

    trimRow_ = new QWidget;
    trimRow_->setObjectName(QStringLiteral("trimRow"));
    auto* trim = new QHBoxLayout(trimRow_);
    trim->setContentsMargins(0, 0, 0, 0);
    trim->setSpacing(8);
    buildTrimRow(trim);
    column->addWidget(trimRow_);

    silence_ = new SilencePopover(session_, pauses_);
    sections_ = new SectionsPopover(session_, tempo_);

    // The timeline's and the stage's keys act while the block is on screen.
    new CommandKeyScope(this, {CommandContext::timeline, CommandContext::stage});

    const auto schedule = [this] { scheduler_.schedule(); };
    SessionFacet::onAnyChanged(session_, this, schedule, &TrimFacet::onUrlChanged, &TrimFacet::onBusyChanged,
                               &TrimFacet::onPlacementChanged, &TrimFacet::onShowingCommandsChanged,
                               &TrimFacet::onProjectChanged, &TrimFacet::onDurationChanged,
                               &TrimFacet::onAudioTrackCountChanged, &TrimFacet::onPlayingChanged,
                               &TrimFacet::onShowingClipsChanged);
    SessionFacet::onAnyChanged(AudioAnalysisFacet(session_), this, schedule, &AudioAnalysisFacet::onAudioOverviewChanged,
                               &AudioAnalysisFacet::onShowingSilenceChanged,
                               &AudioAnalysisFacet::onAnalyzingAudioChanged,
                               &AudioAnalysisFacet::onAudioAnalysisErrorChanged);
    session_.onPositionChanged(this, [this] { syncPosition(); });
    setTimelineHeight(initialHeight);
    sync();
}

EditorTrimControls::~EditorTrimControls() = default;

void EditorTrimControls::buildCommandRow(QBoxLayout* row, EditorSession& session, const EditorViewParts& parts)
{
    split_ = commandButton(row, tr("Teilen"), QStringLiteral("scissors"), QStringLiteral("S"),
                           tr("Am Abspielkopf teilen (S)"));
    BriskButton* zoom = commandButton(row, tr("Zoom"), QStringLiteral("plus.magnifyingglass"), QStringLiteral("Z"),
                                      tr("Zoom am Abspielkopf einfügen (Z)"));
    tempo_ = commandButton(row, tr("Tempo"), QStringLiteral("bolt"), QStringLiteral("T"), tr("Tempo und Abschnitte (T)"));
    BriskButton* mask = commandButton(row, tr("Maske"), QStringLiteral("rectangle.dashed"), QStringLiteral("M"),
                                      tr("Bereich abdecken (M)"));
    // The buttons act exactly as their keys do.
    for (const auto& [button, id] :
         {std::pair{split_, CommandIds::split}, std::pair{zoom, CommandIds::addZoom},
          std::pair{tempo_, CommandIds::toggleSections}, std::pair{mask, CommandIds::coverArea}})
        connect(button, &QAbstractButton::clicked, this, [commands = parts.commands, id = id] {
            if (commands)
                commands->run(id);
        });

    auto* text = new BriskButton(tr("Text"), BriskButton::Kind::Secondary);
    text->setObjectName(QStringLiteral("Text"));
    text->setSymbol(QStringLiteral("captions.bubble"));
    text->setToolTip(tr("Untertitel bearbeiten"));
    connect(text, &QAbstractButton::clicked, this, [this] { session_.setInspector(Inspector::captions); });
    row->addWidget(text);
    row->addSpacing(int(Theme::Space::ten));
    row->addStretch(1);

    auto* play = new PlayButton;
    play->setObjectName(QStringLiteral("playButton"));
    play_ = play;
    connect(play, &QAbstractButton::clicked, this, [this] { session_.togglePlayback(); });
    row->addWidget(play);
    time_ = new QLabel;
    time_->setObjectName(QStringLiteral("playheadTime"));
    time_->setFont(Theme::TypeScale::mono.font());
    setTextColor(time_, Theme::textTertiary);
    row->addWidget(time_);
    row->addSpacing(int(Theme::Space::eight));
    row->addStretch(1);

    auto* smaller = new EditorIconButton(tr("Zeitachse verkleinern"), QStringLiteral("minus.magnifyingglass"));
    auto* larger = new EditorIconButton(tr("Zeitachse vergrößern"), QStringLiteral("plus.magnifyingglass"));
    connect(smaller, &QAbstractButton::clicked, this,
            [this] { zoomTimeline(TrimControlRules::timelineZoomOutFactor); });
    connect(larger, &QAbstractButton::clicked, this, [this] { zoomTimeline(TrimControlRules::timelineZoomInFactor); });
    row->addWidget(smaller);
    row->addWidget(larger);
    if (parts.suggestions)
        if (QWidget* suggestions = parts.suggestions(session, nullptr))
            row->addWidget(suggestions);
}

void EditorTrimControls::buildTrimRow(QBoxLayout* row)
{
    auto* in = new BriskButton(tr("Anfang"), BriskButton::Kind::Secondary);
    in->setObjectName(QStringLiteral("Anfang"));
    in->setAccessibleName(tr("Schnittanfang setzen"));
    in->setToolTip(tr("Schnittanfang auf die aktuelle Position setzen"));
    connect(in, &QAbstractButton::clicked, this, [this] { session_.setInPointAtPlayhead(); });
    row->addWidget(in);
    auto* out = new BriskButton(tr("Ende"), BriskButton::Kind::Secondary);
    out->setObjectName(QStringLiteral("Ende"));
    out->setAccessibleName(tr("Schnittende setzen"));
    out->setToolTip(tr("Schnittende auf die aktuelle Position setzen"));
    connect(out, &QAbstractButton::clicked, this, [this] { session_.setOutPointAtPlayhead(); });
    row->addWidget(out);
    row->addStretch(1);
    pauses_ = new BriskButton(tr("Pausen prüfen"), BriskButton::Kind::Secondary);
    pauses_->setObjectName(QStringLiteral("Pausen prüfen"));
    pauses_->setSymbol(QStringLiteral("waveform"));
    connect(pauses_, &QAbstractButton::clicked, this,
            [this] {
                const AudioAnalysisFacet analysis(session_);
                analysis.setShowingSilence(!analysis.showingSilence());
            });
    row->addWidget(pauses_);
    auto* reset = new BriskButton(QString(), BriskButton::Kind::Secondary);
    reset->setObjectName(QStringLiteral("resetTrim"));
    reset->setSymbol(QStringLiteral("arrow.counterclockwise"));
    reset->setAccessibleName(tr("Anfang und Ende zurücksetzen"));
    reset->setToolTip(tr("Anfang und Ende zurücksetzen"));
    connect(reset, &QAbstractButton::clicked, this, [this] { session_.resetTrim(); });
    row->addWidget(reset);
}

void EditorTrimControls::setTimelineHeight(double height)
{
    height_ = TimelineMetrics::clampTimelineHeight(height);
    setFixedHeight(std::min(int(height_), room_));
}

void EditorTrimControls::setRoom(int room)
{
    // Never below what the block's rows need: the timeline alone gives way.
    room_ = std::max(room, minimumSizeHint().height());
    setFixedHeight(std::min(int(height_), room_));
}

void EditorTrimControls::zoomTimeline(double factor)
{
    scale_ = TimelineMetrics::clampScale(scale_, factor);
    QMetaObject::invokeMethod(timeline_, "setScale", Q_ARG(double, scale_));
}

void EditorTrimControls::sync()
{
    scheduler_.clear();
    const bool placing = session_.placing();
    commandRow_->setEnabled(!placing);
    rangeRow_->setEnabled(!placing);
    timeline_->setEnabled(!placing);
    trimRow_->setEnabled(!placing);
    static_cast<PlayButton*>(play_)->setPlaying(session_.playing());
    const QString in = formatEditorTime(session_.project().inPoint);
    const QString out = formatEditorTime(session_.effectiveOutPoint());
    range_->setText(in + QStringLiteral(" – ") + out);
    range_->setAccessibleName(tr("Exportbereich ") + in + tr(" bis ") + out);
    pauses_->setVisible(session_.audioTrackCount() >= 1);
    syncPosition();
    const bool showingSilence = AudioAnalysisFacet(session_).showingSilence();
    if (showingSilence)
        silence_->sync();
    silence_->follow(showingSilence && pauses_->isVisible());
    if (session_.showingClips())
        sections_->sync();
    sections_->follow(session_.showingClips());
}

void EditorTrimControls::syncPosition()
{
    const QString position = formatEditorTime(session_.position());
    const QString duration = formatEditorTime(session_.duration());
    time_->setText(position + QStringLiteral(" / ") + duration);
    time_->setAccessibleName(tr("Abspielposition ") + position + tr(" von ") + duration);
    split_->setEnabled(TrimControlRules::canSplit(TrimControlRules::KeyState::of(session_)));
    scrubber_->setDuration(session_.duration());
    scrubber_->setPosition(session_.position());
}

void EditorTrimControls::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Flags raised while hidden show their popovers now.
    scheduler_.schedule();
}

} // namespace vido

#include "moc_EditorTrimControls.cpp"
