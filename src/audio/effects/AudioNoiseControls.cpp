#include "audio/effects/AudioNoiseControls.h"

#include "audio/engine/cache/AudioRenderEntry.h"
#include "audio/engine/dsp/AudioNoiseProfile.h"
#include "audio/session/AudioAnalysisFacet.h"
#include "base/Background.h"
#include "composition/playback/PreviewPlayer.h"
#include "ui/kit/AudioEffectSlider.h"
#include "ui/kit/BusyIndicator.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vido {

AudioNoiseControls::AudioNoiseControls(AudioFacet editor, std::function<Denoise()> read,
                                       std::function<void(const Denoise&)> write, QWidget* parent)
    : QWidget(parent)
    , editor_(editor)
    , read_(std::move(read))
    , write_(std::move(write))
    , listen_(new QCheckBox(tr("Nur entferntes Rauschen anhören"), this))
    , learnRange_(new QPushButton(tr("Rauschprofil lernen"), this))
    , learnAuto_(new QPushButton(tr("Automatisch"), this))
    , busy_(busyIndicator(QSize(40, 4), this))
    , hint_(new QLabel(tr("Wähle einen Abschnitt mit Rauschen oder lerne ein Profil automatisch."), this))
    , error_(new QLabel(tr("Rauschprofil konnte nicht erstellt werden."), this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::four));
    forEachField(Denoise::fields(), [this](const auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, Field<Denoise, double>>) {
            auto* slider = new AudioEffectSlider(tr(field.label), field.range->minimum, field.range->maximum,
                                                 QString::fromUtf8(field.unit),
                                                 [this](bool active) { editor_.setEffectGestureActive(active); }, this);
            layout()->addWidget(slider);
            connect(slider, &SliderRow::valueEdited, this, [this, member = field.member](double value) {
                Denoise changed = read_();
                changed.*member = value;
                write_(changed);
            });
            sliders_.push_back({slider, field.member});
        }
    });
    reduction_ = sliders_.front().first;
    listen_->setFont(Theme::TypeScale::caption.font());
    column->addWidget(listen_);
    connect(listen_, &QCheckBox::clicked, this, [this](bool on) {
        Denoise changed = read_();
        changed.listen = on;
        write_(changed);
    });
    auto* learnRow = new QHBoxLayout;
    learnRow->addWidget(learnRange_);
    learnRow->addWidget(learnAuto_);
    learnRow->addWidget(busy_, 0, Qt::AlignVCenter);
    learnRow->addStretch(1);
    column->addLayout(learnRow);
    connect(learnRange_, &QPushButton::clicked, this, [this] { learn(true); });
    connect(learnAuto_, &QPushButton::clicked, this, [this] { learn(false); });
    for (QLabel* label : {hint_, error_}) {
        label->setFont(Theme::TypeScale::caption.font());
        label->setWordWrap(true);
        column->addWidget(label);
    }
    setTextColor(error_, Theme::Editor::dangerLight);
    editor_.onUrlChanged(this, [this] {
        cancel();
        refresh();
    });
    refresh();
}

AudioNoiseControls::~AudioNoiseControls() { cancel(); }

void AudioNoiseControls::cancel()
{
    if (learning_)
        learning_->request_stop();
    learning_.reset();
}

void AudioNoiseControls::sync(const EffectChartInputs& inputs)
{
    track_ = inputs.noiseTrack;
    range_ = inputs.noiseRange;
    refresh();
}

void AudioNoiseControls::refresh()
{
    const Denoise value = read_();
    for (const auto& [slider, field] : sliders_)
        if (!slider->slider()->dragging())
            slider->setValue(value.*field);
    listen_->setChecked(value.listen);
    learnRange_->setEnabled(!learning_ && range_.has_value());
    learnAuto_->setEnabled(!learning_);
    busy_->setVisible(learning_.has_value());
    hint_->setVisible(value.profile.isEmpty());
    error_->setVisible(failed_);
}

void AudioNoiseControls::learn(bool fromRange)
{
    const std::optional<QString> movie = editor_.url();
    if (!movie || learning_ || (fromRange && !range_))
        return;
    failed_ = false;
    QList<AudioNoiseProfile::Range> silences;
    if (track_ && track_->id.startsWith(QStringLiteral("recording-")))
        for (const AudioOverview::Pause& pause : AudioAnalysisFacet(editor_).silences())
            silences.push_back({pause.start, pause.end});
    // The master learns on the preview's mix before the master chain.
    std::optional<QString> masterFile;
    if (!track_) {
        PreviewPlayer* player = editor_.player();
        const std::shared_ptr<PlayerItem> item = player ? player->currentItem() : nullptr;
        if (const std::optional<QString> mix = item ? AudioEffectProbe::previewMixFile(*item) : std::nullopt)
            masterFile = AudioRenderCache::dryURL(*mix);
        if (!masterFile) {
            failed_ = true;
            refresh();
            return;
        }
    }
    learning_ = std::stop_source();
    const std::stop_token stop = learning_->get_token();
    const AudioWorkshopTiming::Range range = fromRange ? *range_ : AudioWorkshopTiming::Range{};
    refresh();
    inBackground(
        [track = track_, masterFile, movie = *movie, range, fromRange, silences,
            stop]() -> std::optional<QList<float>> {
            try {
                // Held while learning: without a lease the file may go at once.
                const AudioCacheResidency::LeasePtr raw = track
                    ? AudioRenderCache::render(
                        track->source, AudioTrackEdits(), movie, [](double) {}, stop)
                    : nullptr;
                const QString file = raw ? raw->url : *masterFile;
                return AudioNoiseProfile::learnNow(
                    file, range.start, range.end, !fromRange, silences, stop);
            } catch (const std::exception&) {
                return std::nullopt;
            }
        },
        this, [this, stop, movie = *movie](const std::optional<QList<float>>& profile) {
            if (stop.stop_requested())
                return;
            learning_.reset();
            if (!profile || profile->isEmpty()) {
                failed_ = true;
            } else if (editor_.url() == movie) {
                Denoise changed = read_();
                changed.profile = *profile;
                write_(changed);
            }
            refresh();
        },
        BackgroundPriority::utility);
}

} // namespace vido

#include "moc_AudioNoiseControls.cpp"
