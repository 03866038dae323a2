#include "audio/workshop/WorkshopTrackRow.h"

#include "audio/workshop/WorkshopWaveLane.h"
#include "audio/workshop/core/AudioWorkshopModel.h"
#include "audio/workshop/edits/AudioFacet.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/ControlPainting.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/kit/ElidedCheckBox.h"
#include "ui/kit/ElidedComboBox.h"
#include "ui/kit/MiddleElidedLabel.h"
#include "ui/theme/Theme.h"

#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

namespace vido {

WorkshopTrackRow::WorkshopTrackRow(AudioWorkshopModel& model, WorkshopTrack track, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , track_(std::move(track))
    , title_(new MiddleElidedLabel(QString(), this))
    , mode_(new ElidedComboBox(this))
    , spectral_(new ElidedCheckBox(tr("Spektrale Auswahl"), this))
    , mute_(new BriskButton(QString(), BriskButton::Kind::Secondary, this))
    , solo_(new BriskButton(QString(), BriskButton::Kind::Secondary, this))
    , volume_(new DoubleSlider(this))
    , level_(new QProgressBar(this))
    , lane_(new WorkshopWaveLane(model, track_, this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* row = new QHBoxLayout(this);
    const int eight = int(Theme::Space::eight);
    row->setContentsMargins(eight, eight, eight, eight);
    row->setSpacing(int(Theme::Space::ten));
    auto* header = new QWidget(this);
    // Its texts end in "…" where the column is too narrow for them.
    header->setFixedWidth(int(Theme::Workshop::modeColumnWidth));
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::four));
    title_->setFont(Theme::TypeScale::label.font());
    column->addWidget(title_);
    namePicker(mode_, tr("Spuransicht"));
    for (const WorkshopWaveMode mode : allWaveModes)
        mode_->addItem(waveModeTitle(mode));
    column->addWidget(mode_);
    column->addWidget(spectral_);
    auto* buttons = new QHBoxLayout;
    mute_->setAccessibleName(tr("Stumm"));
    mute_->setToolTip(tr("Stumm"));
    solo_->setAccessibleName(tr("Solo"));
    solo_->setToolTip(tr("Solo"));
    buttons->addWidget(mute_);
    buttons->addWidget(solo_);
    buttons->addStretch();
    column->addLayout(buttons);
    volume_->setRange(0, 2);
    volume_->setAccessibleName(tr("Lautstärke"));
    column->addWidget(volume_);
    level_->setRange(0, 1000);
    level_->setTextVisible(false);
    level_->setMaximumHeight(4);
    QPalette tint = level_->palette();
    tint.setColor(QPalette::Highlight, Theme::success);
    level_->setPalette(tint);
    // Hidden until the waveform comes and outside the material, it keeps its
    // place: the row's height stays, so neither the rows below nor the row
    // itself are laid out and painted again when it shows.
    QSizePolicy levelPolicy = level_->sizePolicy();
    levelPolicy.setRetainSizeWhenHidden(true);
    level_->setSizePolicy(levelPolicy);
    column->addWidget(level_);
    column->addStretch();
    row->addWidget(header);
    // At the top, so the lane stays put when the header grows a switch.
    row->addWidget(lane_, 1, Qt::AlignTop);

    connect(mode_, &QComboBox::activated, this,
            [this](int index) { model_.setWaveMode(track_.id, allWaveModes.value(index)); });
    connect(spectral_, &QAbstractButton::clicked, this,
            [this](bool on) { model_.setSpectralTrack(on ? std::optional(track_.id) : std::nullopt); });
    connect(mute_, &QAbstractButton::clicked, this, [this] { model_.toggleMute(track_); });
    connect(solo_, &QAbstractButton::clicked, this, [this] { model_.toggleSolo(track_); });
    // Each value the slider passes is an edit of its own; a drag is one gesture.
    volume_->setGestureHandler([this](bool active) { model_.session().setEffectGestureActive(active); });
    connect(volume_, &DoubleSlider::valueEdited, this, [this](double gain) { model_.setGain(track_, gain); });
    connect(&model_, &AudioWorkshopModel::changed, this, &WorkshopTrackRow::sync);
    model_.session().onAudioSoloChanged(this, [this] { sync(); });
    // A tick moves only the level meter.
    model_.session().onPositionChanged(this, [this] { syncLevel(); });
    sync();
}

void WorkshopTrackRow::setTrack(const WorkshopTrack& track)
{
    track_ = track;
    lane_->setTrack(track);
    sync();
}

void WorkshopTrackRow::sync()
{
    title_->setFullText(track_.title);
    const WorkshopWaveMode mode = model_.waveMode(track_.id);
    mode_->setCurrentIndex(int(allWaveModes.indexOf(mode)));
    spectral_->setVisible(mode != WorkshopWaveMode::waveform);
    spectral_->setChecked(model_.spectralTrack() == track_.id);
    const AudioTrackEdits edits = model_.edits(track_);
    mute_->setSymbol(edits.mute ? QStringLiteral("speaker.slash.fill") : QStringLiteral("speaker.wave.2"));
    solo_->setSymbol(model_.session().audioSolo() == track_.id ? QStringLiteral("headphones.circle.fill")
                                                               : QStringLiteral("headphones"));
    if (!volume_->dragging())
        volume_->setValue(edits.gain);
    syncLevel();
    // The card's tint alone; scrolling and zooming leave the header unpainted.
    const bool active = model_.activeTrack() && model_.activeTrack()->id == track_.id;
    if (active != active_) {
        active_ = active;
        update();
    }
}

void WorkshopTrackRow::syncLevel()
{
    const AudioWaveform* waveform = model_.wave(track_.id);
    const auto local = model_.laneTiming(track_).materialTime(model_.playheadOutput());
    level_->setVisible(waveform && local);
    if (waveform && local)
        level_->setValue(int(std::min<double>(waveform->level(*local, 0.02).peak, 1.0) * 1000));
}

void WorkshopTrackRow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // A scroll repaints the card only beside the lane's rounded ends.
    fillRoundedRect(painter, rect(), Theme::Radius::ten, active_ ? Theme::Editor::accentTint : Theme::surface, event->region());
}

} // namespace vido

#include "moc_WorkshopTrackRow.cpp"
