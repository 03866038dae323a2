#include "audio/workshop/AudioWorkshopView.h"

#include "audio/workshop/AudioLoudnessReadout.h"
#include "audio/workshop/AudioTrackLoudnessControls.h"
#include "audio/workshop/WorkshopKeyHost.h"
#include "audio/workshop/WorkshopRegionEditor.h"
#include "audio/workshop/WorkshopToolbar.h"
#include "audio/workshop/WorkshopTrackRow.h"
#include "audio/workshop/core/AudioWorkshopModel.h"
#include "composition/playback/PreviewPlayer.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/theme/Theme.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QWindow>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vido {

AudioWorkshopView::AudioWorkshopView(AudioFacet session, const media::MediaProber& prober, WorkshopViewParts parts,
                                     QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , parts_(std::move(parts))
    , model_(new AudioWorkshopModel(session, prober, this))
    , toolbar_(new WorkshopToolbar(*model_, this))
    , waveError_(new QLabel(this))
    , progress_(new QProgressBar(this))
    , empty_(new QLabel(tr("Keine Tonspuren"), this))
    , lanes_(new QScrollArea(this))
    , rowStack_(nullptr)
    , scrollLabel_(new QLabel(tr("Wellenform verschieben"), this))
    , scroll_(new DoubleSlider(this))
    , regionEditor_(new WorkshopRegionEditor(*model_, this))
    , column_(new QVBoxLayout)
    , master_(new QWidget(this))
    , masterQuiet_(new AudioQuietRecordingWarning(master_))
    , masterReadout_(new AudioLoudnessReadout(tr("Master"), master_))
{
    // Its paint fills it: what lies behind is not filled first, which on
    // opening is the whole window.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Theme::textPrimary);
    setPalette(palette);
    // The main column, and beside it the "Effekte" panel: the panel starts at
    // the window's top, so nothing that comes and goes in the column moves it.
    auto* beside = new QHBoxLayout(this);
    const int sixteen = int(Theme::Space::sixteen);
    beside->setContentsMargins(sixteen, sixteen, sixteen, sixteen);
    beside->setSpacing(int(Theme::Space::ten));
    QVBoxLayout* column = column_;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::ten));
    beside->addLayout(column, 1);
    column->addWidget(toolbar_);
    waveError_->setFont(Theme::TypeScale::caption.font());
    QPalette danger = waveError_->palette();
    danger.setColor(QPalette::WindowText, Theme::Editor::dangerLight);
    waveError_->setPalette(danger);
    waveError_->setWordWrap(true);
    column->addWidget(waveError_);
    progress_->setRange(0, 1000);
    // The bar keeps its place while no render runs: every edit starts one,
    // and the lanes must not move under a drag that edits.
    QSizePolicy progressPolicy = progress_->sizePolicy();
    progressPolicy.setRetainSizeWhenHidden(true);
    progress_->setSizePolicy(progressPolicy);
    column->addWidget(progress_);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setFont(Theme::TypeScale::headline.font());
    column->addWidget(empty_, 1);
    auto* stack = new QWidget(lanes_);
    rowStack_ = new QVBoxLayout(stack);
    rowStack_->setContentsMargins(0, int(Theme::Space::four), 0, int(Theme::Space::four));
    rowStack_->setSpacing(int(Theme::Space::ten));
    rowStack_->addStretch();
    lanes_->setWidget(stack);
    lanes_->setWidgetResizable(true);
    lanes_->setFrameShape(QFrame::NoFrame);
    lanes_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(lanes_, 1);
    if (parts_.effectsPanel) {
        effects_ = parts_.effectsPanel(*model_, this);
        beside->addWidget(effects_);
    }
    auto* scrollRow = new QHBoxLayout;
    scrollRow->addWidget(scrollLabel_);
    scroll_->setAccessibleName(scrollLabel_->text());
    scrollRow->addWidget(scroll_, 1);
    column->addLayout(scrollRow);
    column->addWidget(regionEditor_);
    // The master's loudness; its normalisation sits in the effects panel.
    auto* masterColumn = new QVBoxLayout(master_);
    masterColumn->setContentsMargins(0, 0, 0, 0);
    masterColumn->addWidget(masterQuiet_);
    masterColumn->addWidget(masterReadout_);
    column->addWidget(master_);

    connect(scroll_, &DoubleSlider::valueEdited, model_, &AudioWorkshopModel::setViewStart);
    connect(toolbar_, &WorkshopToolbar::exportRequested, this, &AudioWorkshopView::showExportSheet);
    connect(model_, &AudioWorkshopModel::tracksChanged, this, &AudioWorkshopView::syncRows);
    connect(model_, &AudioWorkshopModel::changed, this, &AudioWorkshopView::sync);
    session_.onAudioRenderProgressChanged(this, [this] { sync(); });
    // Both loudness read-outs follow the playhead.
    session_.onPositionChanged(this, [this] { syncLoudness(); });
    // Leaving the window while Alt is held ends the held bypass.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, model_, [this] { model_->windowResigned(); });
    new WorkshopKeyHost(*model_, this, parts_.commands);
    syncRows();
}

AudioWorkshopView::~AudioWorkshopView()
{
    session_.releaseTimeObserver(this);
}

QList<WorkshopTrackRow*> AudioWorkshopView::rows() const
{
    QList<WorkshopTrackRow*> list;
    for (const WorkshopTrack& track : model_->tracks()) {
        const auto found = rows_.find(track.id);
        if (found != rows_.end())
            list.push_back(found->second);
    }
    return list;
}

void AudioWorkshopView::syncRows()
{
    std::map<QString, WorkshopTrackRow*> kept;
    int index = 0;
    for (const WorkshopTrack& track : model_->tracks()) {
        WorkshopTrackRow* row = nullptr;
        if (const auto found = rows_.find(track.id); found != rows_.end()) {
            row = found->second;
            rows_.erase(found);
            row->setTrack(track);
        } else {
            row = new WorkshopTrackRow(*model_, track, lanes_->widget());
        }
        rowStack_->insertWidget(index++, row);
        kept.emplace(track.id, row);
    }
    for (const auto& [id, row] : rows_)
        delete row;
    rows_ = std::move(kept);
    sync();
    // Rows that come while the window is shown, often just before its first
    // frame, are laid out before it paints: otherwise that frame paints them
    // where they do not stay, and the lanes are laid out and painted again.
    if (isVisible())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void AudioWorkshopView::sync()
{
    const bool empty = !session_.url() || model_->tracks().isEmpty();
    empty_->setVisible(empty);
    lanes_->setVisible(!empty);
    if (effects_)
        effects_->setVisible(!model_->tracks().isEmpty());
    regionEditor_->setVisible(!empty);
    waveError_->setVisible(model_->waveError().has_value());
    waveError_->setText(model_->waveError().value_or(QString()));
    const auto progress = session_.audioRenderProgress();
    progress_->setVisible(progress.has_value());
    if (progress) {
        progress_->setValue(int(*progress * 1000));
        progress_->setFormat(tr("Ton wird berechnet … ") + QLocale().toString(*progress * 100, 'f', 0) + QStringLiteral(" %"));
    }
    const bool zoomed = !empty && model_->zoom() > 1;
    scrollLabel_->setVisible(zoomed);
    scroll_->setVisible(zoomed);
    const double d = model_->boundedDuration();
    scroll_->setRange(0, std::max(d - d / model_->zoom(), 0.000001));
    if (!scroll_->dragging())
        scroll_->setValue(model_->viewStart());
    toolbar_->exportButton()->setVisible(bool(parts_.audioExportSheet));
    syncLoudness();
}

void AudioWorkshopView::syncLoudness()
{
    const bool empty = !session_.url() || model_->tracks().isEmpty();
    const std::optional<WorkshopTrack> active = empty ? std::nullopt : model_->activeTrack();
    // Another active track starts a loudness row of its own.
    if (loudness_ && (!active || loudness_->track() != *active)) {
        delete loudness_;
        loudness_ = nullptr;
    }
    if (active && !loudness_) {
        loudness_ = new AudioTrackLoudnessControls(session_, *active, this);
        column_->insertWidget(column_->indexOf(regionEditor_) + 1, loudness_);
    }
    if (loudness_) {
        const std::optional<AudioWorkshopTiming::Range> selection = model_->materialSelection(*active);
        loudness_->display(model_->wave(active->id), model_->laneTiming(*active).materialTime(model_->playheadOutput()),
                           selection ? std::optional(AudioLoudness::Range{selection->start, selection->end})
                                     : std::nullopt);
    }
    const std::optional<AudioWorkshopMeter>& meter = model_->master();
    PreviewPlayer* player = session_.player();
    // The master's row stays while the mix is measured again, with dashes,
    // so the rows below do not move after every edit.
    master_->setVisible(!empty);
    if (empty)
        return;
    if (!meter || !meter->loudness || !player) {
        masterReadout_->show({}, std::nullopt);
        return;
    }
    masterQuiet_->setVisible(meter->normalizationLimited);
    const std::optional<AudioEdits>& audio = session_.project().audioEdits;
    const std::optional<AudioNormalization> settings =
        session_.audioBypass() || !audio ? std::nullopt : audio->normalization;
    masterReadout_->show(meter->loudness->loudness(player->currentTime()), settings);
}

void AudioWorkshopView::showExportSheet()
{
    if (!parts_.audioExportSheet)
        return;
    std::optional<std::pair<double, double>> selection;
    if (model_->selection())
        selection = std::pair(model_->selection()->start, model_->selection()->end);
    QDialog* sheet = parts_.audioExportSheet(session_, model_->tracks(), selection, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
}

void AudioWorkshopView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    session_.holdTimeObserver(this);
    // A loudness row hidden with the window measures again.
    syncLoudness();
}

void AudioWorkshopView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    model_->disappear();
    session_.releaseTimeObserver(this);
}

void AudioWorkshopView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::canvas);
}

QSize AudioWorkshopView::minimumSizeHint() const
{
    // Never narrower than its toolbar and the effects panel beside it need:
    // a window squeezed below that would cut the toolbar's meter.
    return QWidget::minimumSizeHint().expandedTo(
        QSize(int(Theme::Workshop::minWidth), int(Theme::Workshop::minHeight)));
}

} // namespace vido

#include "moc_AudioWorkshopView.cpp"
