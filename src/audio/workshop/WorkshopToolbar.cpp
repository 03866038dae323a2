#include "audio/workshop/WorkshopToolbar.h"

#include "audio/workshop/core/AudioWorkshopModel.h"
#include "audio/workshop/edits/AudioFacet.h"
#include "editor/inspectors/types/EditorTime.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace vido {

namespace {

BriskButton* iconButton(const QString& text, const QString& symbol, QWidget* parent)
{
    auto* button = new BriskButton(QString(), BriskButton::Kind::Secondary, parent);
    button->setSymbol(symbol);
    button->setAccessibleName(text);
    button->setToolTip(text);
    return button;
}

QProgressBar* bar(const QColor& tint, QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 1000);
    bar->setTextVisible(false);
    bar->setMaximumHeight(4);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Highlight, tint);
    bar->setPalette(palette);
    return bar;
}

} // namespace

BriskButton* workshopToggle(const QString& text, QWidget* parent)
{
    auto* toggle = new BriskButton(text, BriskButton::Kind::Secondary, parent);
    toggle->setCheckable(true);
    QObject::connect(toggle, &QAbstractButton::toggled, toggle, [toggle](bool on) {
        toggle->setKind(on ? BriskButton::Kind::Primary : BriskButton::Kind::Secondary);
    });
    return toggle;
}

WorkshopToolbar::WorkshopToolbar(AudioWorkshopModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , export_(iconButton(tr("Ton exportieren …"), QStringLiteral("square.and.arrow.up"), this))
    , play_(iconButton(tr("Abspielen"), QStringLiteral("play.fill"), this))
    , loop_(workshopToggle(tr("Schleife"), this))
    , snap_(workshopToggle(tr("Nulldurchgang"), this))
    , original_(workshopToggle(tr("Original anhören"), this))
    , time_(new QLabel(this))
    , peak_(bar(Theme::success, this))
    , rms_(bar(Theme::Editor::accentLight, this))
    , clipping_(new QLabel(tr("Mögliches Clipping"), this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* symbol = new QLabel(this);
    symbol->setPixmap(symbolPixmap(QStringLiteral("waveform"), 18, Theme::textPrimary, devicePixelRatioF()));
    symbol->setAccessibleName(tr("Ton-Werkstatt"));
    row->addWidget(symbol);
    auto* title = new QLabel(tr("Ton-Werkstatt"), this);
    title->setFont(Theme::TypeScale::headline.font());
    row->addWidget(title);
    row->addStretch();
    snap_->setToolTip(tr("Bei Sample-Zoom am Nulldurchgang einrasten"));
    original_->setToolTip(tr("Alt-Taste halten, um das Original anzuhören"));
    auto* zoomOut = iconButton(tr("Wellenform verkleinern"), QStringLiteral("minus.magnifyingglass"), this);
    auto* zoomIn = iconButton(tr("Wellenform vergrößern"), QStringLiteral("plus.magnifyingglass"), this);
    time_->setFont(Theme::TypeScale::mono.font());
    for (QWidget* item : {static_cast<QWidget*>(export_), static_cast<QWidget*>(play_), static_cast<QWidget*>(loop_),
                          static_cast<QWidget*>(snap_), static_cast<QWidget*>(original_),
                          static_cast<QWidget*>(zoomOut), static_cast<QWidget*>(zoomIn), static_cast<QWidget*>(time_)})
        row->addWidget(item);
    auto* meter = new QWidget(this);
    meter->setFixedWidth(int(Theme::Workshop::meterWidth));
    auto* stack = new QVBoxLayout(meter);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(int(Theme::Space::four));
    auto* caption = new QLabel(tr("Master · Peak / RMS"), meter);
    caption->setFont(Theme::TypeScale::caption.font());
    stack->addWidget(caption);
    stack->addWidget(peak_);
    stack->addWidget(rms_);
    clipping_->setFont(Theme::TypeScale::caption.font());
    QPalette warning = clipping_->palette();
    warning.setColor(QPalette::WindowText, Theme::Editor::dangerLight);
    clipping_->setPalette(warning);
    // The warning keeps its line while hidden, so the header never changes
    // height in the middle of a drag that makes the master clip.
    QSizePolicy keepLine = clipping_->sizePolicy();
    keepLine.setRetainSizeWhenHidden(true);
    clipping_->setSizePolicy(keepLine);
    stack->addWidget(clipping_);
    row->addWidget(meter);

    connect(export_, &QAbstractButton::clicked, this, &WorkshopToolbar::exportRequested);
    connect(play_, &QAbstractButton::clicked, this, [this] { model_.togglePlayback(); });
    connect(loop_, &QAbstractButton::clicked, this, [this](bool on) { model_.setLoop(on); });
    connect(snap_, &QAbstractButton::clicked, this, [this](bool on) { model_.setSnap(on); });
    connect(original_, &QAbstractButton::clicked, this, [this](bool on) { model_.setPinnedBypass(on); });
    connect(zoomOut, &QAbstractButton::clicked, this, [this] { model_.setZoom(model_.zoom() * 0.5); });
    connect(zoomIn, &QAbstractButton::clicked, this, [this] { model_.setZoom(model_.zoom() * 2); });
    connect(&model_, &AudioWorkshopModel::changed, this, &WorkshopToolbar::sync);
    connect(&model_, &AudioWorkshopModel::tracksChanged, this, &WorkshopToolbar::sync);
    model_.session().onPlayingChanged(this, [this] { sync(); });
    // A tick moves only the time and the meters.
    model_.session().onPositionChanged(this, [this] { syncTime(); });
    sync();
}

void WorkshopToolbar::setMasterLevels(double peak, double rms)
{
    const bool clips = peak >= 1;
    peak_->setValue(int(std::min(peak, 1.0) * 1000));
    QPalette palette = peak_->palette();
    palette.setColor(QPalette::Highlight, clips ? Theme::danger : Theme::success);
    peak_->setPalette(palette);
    rms_->setValue(int(std::min(rms, 1.0) * 1000));
    clipping_->setVisible(clips);
}

bool WorkshopToolbar::clipping() const
{
    return !clipping_->isHidden();
}

void WorkshopToolbar::sync()
{
    export_->setEnabled(!model_.tracks().isEmpty());
    const bool playing = model_.session().playing();
    play_->setSymbol(playing ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"));
    play_->setAccessibleName(playing ? tr("Pause") : tr("Abspielen"));
    play_->setToolTip(play_->accessibleName());
    loop_->setChecked(model_.loop());
    snap_->setChecked(model_.snap());
    original_->setChecked(model_.pinnedBypass());
    syncTime();
}

void WorkshopToolbar::syncTime()
{
    time_->setText(formatEditorTime(model_.playheadOutput()));
    const AudioWaveform::Level level = model_.masterLevel();
    setMasterLevels(level.peak, level.rms);
}

} // namespace vido

#include "moc_WorkshopToolbar.cpp"
