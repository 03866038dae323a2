#include "audio/workshop/AudioTrackLoudnessControls.h"

#include "audio/engine/cache/AudioRenderEntry.h"
#include "audio/engine/dsp/AudioNormalizationRules.h"
#include "audio/workshop/AudioLoudnessReadout.h"
#include "audio/workshop/edits/LoudnessEdits.h"
#include "base/Background.h"
#include "ui/kit/BusyIndicator.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vido {

namespace {

// Without a stored normalisation the podcast loudness is the target.
constexpr double defaultTarget = -16;

} // namespace

AudioTrackLoudnessControls::AudioTrackLoudnessControls(AudioFacet editor, WorkshopTrack track, QWidget* parent)
    : QWidget(parent)
    , editor_(editor)
    , track_(std::move(track))
    , readout_(new AudioLoudnessReadout(track_.title, this))
    , menu_(new QToolButton(this))
    , busy_(busyIndicator(QSize(60, 4), this))
    , quiet_(new AudioQuietRecordingWarning(this))
    , failure_(new QLabel(tr("Tonmessung konnte nicht abgeschlossen werden."), this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::four));
    auto* row = new QHBoxLayout;
    row->addWidget(readout_, 0, Qt::AlignTop);
    row->addStretch();
    menu_->setText(tr("Spur normalisieren"));
    menu_->setPopupMode(QToolButton::InstantPopup);
    auto* choices = new QMenu(menu_);
    connect(choices->addAction(tr("Peak auf −1 dBTP")), &QAction::triggered, this, [this] { normalize(true); });
    connect(choices->addAction(tr("Lautheit normalisieren")), &QAction::triggered, this, [this] { normalize(false); });
    menu_->setMenu(choices);
    row->addWidget(menu_, 0, Qt::AlignTop);
    row->addWidget(busy_, 0, Qt::AlignTop);
    column->addLayout(row);
    column->addWidget(quiet_);
    setTextColor(failure_, Theme::Editor::dangerLight);
    column->addWidget(failure_);
    failure_->hide();
    editor_.onProjectChanged(this, [this] { sync(); });
    // Another project: what ran for the old one is dropped.
    editor_.onUrlChanged(this, [this] {
        cancelWork();
        failure_->hide();
        sync();
    });
    sync();
}

AudioTrackLoudnessControls::~AudioTrackLoudnessControls()
{
    measureStop_.request_stop();
    cancelWork();
}

void AudioTrackLoudnessControls::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A closed window stops measuring now, not when it is deleted: an hour
    // keeps a core busy for seconds. A minimised one measures on; shown
    // again, the row measures afresh.
    if (event->spontaneous())
        return;
    measureStop_.request_stop();
    measuredFile_.reset();
    cancelWork();
    sync();
}

void AudioTrackLoudnessControls::cancelWork()
{
    if (work_)
        work_->request_stop();
    work_.reset();
}

void AudioTrackLoudnessControls::display(const AudioWaveform* wave, std::optional<double> localTime,
                                         std::optional<AudioLoudness::Range> selection)
{
    localTime_ = localTime;
    selection_ = selection;
    const std::optional<QString> file = wave ? std::optional(wave->url()) : std::nullopt;
    if (file != measuredFile_) {
        measuredFile_ = file;
        measureStop_.request_stop();
        measureStop_ = std::stop_source();
        measurement_.reset();
        if (wave) {
            const std::stop_token stop = measureStop_.get_token();
            const AudioWaveform copy = *wave;
            inBackground(
                [copy, stop]() -> std::optional<AudioLoudness::History> {
                    try {
                        return AudioLoudness::History::measure(copy.url(), std::nullopt, stop);
                    } catch (const std::exception&) {
                        return std::nullopt;
                    }
                },
                this, [this, stop](const std::optional<AudioLoudness::History>& history) {
                    if (stop.stop_requested())
                        return;
                    measurement_ = history;
                    sync();
                },
                BackgroundPriority::utility);
        }
    }
    sync();
}

void AudioTrackLoudnessControls::sync()
{
    // Dashes while the track is measured again: the rows below keep their place.
    readout_->show(measurement_ ? measurement_->loudness(localTime_.value_or(0)) : AudioLoudness(), std::nullopt);
    menu_->setEnabled(!work_);
    busy_->setVisible(work_.has_value());
    quiet_->setVisible(editor_.project().trackEdits(track_.id).normalizationLimited == true);
}

void AudioTrackLoudnessControls::normalize(bool peak)
{
    const std::optional<QString> movie = editor_.url();
    if (!movie || work_)
        return;
    failure_->hide();
    const std::optional<AudioEdits>& audio = editor_.project().audioEdits;
    const double target = audio && audio->normalization
                              ? AudioNormalizationRules::targetLoudness(*audio->normalization)
                              : defaultTarget;
    work_ = std::stop_source();
    const std::stop_token stop = work_->get_token();
    const AudioRenderCache::Source source = track_.source;
    const std::optional<AudioLoudness::Range> range = selection_;
    sync();
    inBackground(
        [source, movie = *movie, range, stop]() -> std::optional<AudioLoudness> {
            try {
                // The raw source: the gains refer to it, not to the edited render.
                const auto lease = AudioRenderCache::render(
                    source, AudioTrackEdits(), movie, [](double) {}, stop);
                return AudioLoudness::measure(lease->url, range, stop);
            } catch (const std::exception&) {
                return std::nullopt;
            }
        },
        this, [this, peak, target, range, movie = *movie, stop](const std::optional<AudioLoudness>& raw) {
            if (stop.stop_requested())
                return;
            if (!raw) {
                failure_->show();
            } else if (editor_.url() == movie) {
                if (const std::optional<LoudnessEdits::Gain> gain = LoudnessEdits::gain(*raw, peak, target)) {
                    AudioTrackEdits edits = editor_.project().trackEdits(track_.id);
                    LoudnessEdits::apply(edits, *gain, range);
                    editor_.setTrackEdits(edits, track_.id);
                }
            }
            work_.reset();
            sync();
            emit finished();
        },
        BackgroundPriority::utility);
}

} // namespace vido

#include "moc_AudioTrackLoudnessControls.cpp"
