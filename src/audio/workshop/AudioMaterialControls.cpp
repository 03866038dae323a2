#include "audio/workshop/AudioMaterialControls.h"

#include "audio/engine/analysis/AudioQuietRoom.h"
#include "audio/engine/cache/AudioRenderEntry.h"
#include "audio/workshop/edits/MaterialEdits.h"
#include "audio/workshop/edits/RoomToneEdits.h"
#include "base/Background.h"
#include "base/Error.h"
#include "composition/playback/PlayerItem.h"
#include "composition/playback/PreviewPlayer.h"
#include "ui/kit/AudioEffectSlider.h"
#include "ui/kit/BusyIndicator.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/DividerLine.h"
#include "ui/kit/DoubleSlider.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/PercentText.h"
#include "ui/theme/Theme.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vido {

namespace {

// A selection shorter than this is no room tone.
constexpr double shortestRoomTone = 0.22;

// The lease keeps the file on disk while it is read: read it within the
// expression that holds it.
AudioCacheResidency::LeasePtr renderRaw(const AudioRenderCache::Source& source, const QString& movie)
{
    return AudioRenderCache::render(source, AudioTrackEdits(), movie, [](double) {});
}

QString failureText(const std::exception& error)
{
    const QString text = errorMessage(error);
    return text.isEmpty() ? AudioMaterialControls::tr("Die Tonanalyse ist fehlgeschlagen.") : text;
}

} // namespace

AudioMaterialControls::AudioMaterialControls(AudioFacet editor, WorkshopTrack track, QList<WorkshopTrack> tracks,
                                             std::optional<Range> localRange, QWidget* parent)
    : QWidget(parent)
    , editor_(editor)
    , track_(std::move(track))
    , tracks_(std::move(tracks))
    , localRange_(localRange)
    , slider_(new AudioEffectSlider(tr("Sync-Versatz"), -2000, 2000, QStringLiteral("ms"),
                                    [this](bool active) { editor_.setEffectGestureActive(active); }, this))
    , referenceRow_(new QWidget(this))
    , reference_(new QComboBox(referenceRow_))
    , suggest_(new QPushButton(tr("Automatisch angleichen"), referenceRow_))
    , suggestionText_(new QLabel(referenceRow_))
    , take_(new QPushButton(tr("Versatz übernehmen"), referenceRow_))
    , useSelection_(new QPushButton(tr("Als Raumton verwenden"), this))
    , learn_(new QPushButton(tr("Raumton automatisch lernen"), this))
    , fill_(new QPushButton(tr("Mit Raumton füllen"), this))
    , busy_(busyIndicator(QSize(60, 4), this))
    , status_(new QLabel(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::six));
    column->addWidget(slider_);
    connect(slider_, &SliderRow::valueEdited, this, &AudioMaterialControls::setSyncOffset);

    // Two rows: four buttons side by side are wider than the effect panel.
    auto* steps = new QGridLayout;
    steps->setSpacing(int(Theme::Space::six));
    const struct {
        QString text;
        double sign;
        bool frame;
    } stepKinds[] = {{tr("−10 ms"), -1, false}, {tr("+10 ms"), 1, false}, {tr("−1 Frame"), -1, true}, {tr("+1 Frame"), 1, true}};
    for (const auto& kind : stepKinds) {
        auto* button = new QPushButton(kind.text, this);
        button->setFont(Theme::TypeScale::caption.font());
        connect(button, &QPushButton::clicked, this, [this, sign = kind.sign, frame = kind.frame] {
            setSyncOffset(shownOffset() + sign * (frame ? frameMilliseconds() : 10.0));
        });
        steps->addWidget(button, kind.frame ? 1 : 0, kind.sign < 0 ? 0 : 1);
        steps_.push_back(button);
    }
    column->addLayout(steps);

    auto* references = new QVBoxLayout(referenceRow_);
    references->setContentsMargins(0, 0, 0, 0);
    references->setSpacing(int(Theme::Space::six));
    namePicker(reference_, tr("Referenzspur"));
    references->addWidget(reference_);
    references->addWidget(suggest_);
    suggestionText_->setFont(Theme::TypeScale::caption.font());
    references->addWidget(suggestionText_);
    references->addWidget(take_);
    column->addWidget(referenceRow_);
    connect(reference_, &QComboBox::activated, this, &AudioMaterialControls::referenceChosen);
    connect(suggest_, &QPushButton::clicked, this, &AudioMaterialControls::suggestOffset);
    connect(take_, &QPushButton::clicked, this, [this] {
        if (suggestion_)
            setSyncOffset(suggestion_->milliseconds);
    });

    column->addWidget(dividerLine(Qt::Horizontal, this));
    for (QPushButton* button : {useSelection_, learn_, fill_})
        column->addWidget(button);
    connect(useSelection_, &QPushButton::clicked, this, &AudioMaterialControls::useSelectionAsRoomTone);
    connect(learn_, &QPushButton::clicked, this, &AudioMaterialControls::learnRoomTone);
    connect(fill_, &QPushButton::clicked, this, &AudioMaterialControls::fillSelectionWithRoomTone);
    column->addWidget(busy_);
    status_->setFont(Theme::TypeScale::caption.font());
    status_->setWordWrap(true);
    setTextColor(status_, Theme::Editor::dangerLight);
    column->addWidget(status_);

    editor_.onProjectChanged(this, [this] { sync(); });
    editor_.onUrlChanged(this, [this] {
        referenceID_.reset();
        suggestion_.reset();
        statusText_.reset();
        fillReferences();
        sync();
    });
    fillReferences();
    sync();
}

void AudioMaterialControls::setInputs(QList<WorkshopTrack> tracks, std::optional<Range> localRange)
{
    localRange_ = localRange;
    if (tracks != tracks_) {
        tracks_ = std::move(tracks);
        fillReferences();
    }
    sync();
}

double AudioMaterialControls::shownOffset() const { return editor_.project().trackEdits(track_.id).syncOffsetMilliseconds(); }

double AudioMaterialControls::frameMilliseconds() const
{
    std::optional<double> frame;
    if (PreviewPlayer* player = editor_.player()) {
        const std::shared_ptr<PlayerItem> item = player->currentItem();
        if (const auto composition = item ? item->videoComposition() : nullptr)
            frame = composition->frameDuration.seconds();
    }
    return MaterialEdits::frameMilliseconds(frame, editor_.variantExportSettings().fps);
}

void AudioMaterialControls::setSyncOffset(double milliseconds) { MaterialEdits::setSyncOffset(editor_, track_.id, milliseconds); }

void AudioMaterialControls::fillReferences()
{
    reference_->clear();
    reference_->addItem(tr("Referenz wählen"));
    for (const WorkshopTrack& candidate : tracks_)
        if (candidate.id != track_.id)
            reference_->addItem(candidate.title, candidate.id);
    const int at = referenceID_ ? reference_->findData(*referenceID_) : 0;
    if (at < 0)
        referenceID_.reset();
    reference_->setCurrentIndex(std::max(at, 0));
}

void AudioMaterialControls::referenceChosen()
{
    const QVariant data = reference_->currentData();
    const std::optional<QString> chosen = data.isValid() ? std::optional(data.toString()) : std::nullopt;
    if (chosen != referenceID_)
        suggestion_.reset();
    referenceID_ = chosen;
    sync();
}

void AudioMaterialControls::suggestOffset()
{
    const std::optional<QString> movie = editor_.url();
    if (!movie || !referenceID_ || running_)
        return;
    const auto reference = std::find_if(tracks_.begin(), tracks_.end(), [this](const WorkshopTrack& t) { return t.id == *referenceID_; });
    if (reference == tracks_.end())
        return;
    running_ = true;
    sync();
    using Result = std::variant<AudioSync::Suggestion, QString>;
    inBackground(
        [first = reference->source, second = track_.source, movie = *movie]() -> Result {
            try {
                // The unprocessed material of both, without offsets, edits or effects.
                return AudioSync::suggestNow(
                    renderRaw(first, movie)->url, renderRaw(second, movie)->url);
            } catch (const std::exception& error) {
                return failureText(error);
            }
        },
        this, [this, movie = *movie, asked = *referenceID_](const Result& result) {
            if (const auto* failure = std::get_if<QString>(&result))
                statusText_ = *failure;
            else if (editor_.url() == movie && referenceID_ == asked)
                suggestion_ = std::get<AudioSync::Suggestion>(result);
            running_ = false;
            sync();
        },
        BackgroundPriority::utility);
}

void AudioMaterialControls::learnRoomTone()
{
    if (track_.id.startsWith(QStringLiteral("recording-"))) {
        if (const std::optional<AudioRoomTone> pause = roomToneCandidate(editor_)) {
            MaterialEdits::setRoomTone(editor_, track_.id, pause->start, pause->end);
            return;
        }
    }
    const std::optional<QString> movie = editor_.url();
    if (!movie || running_)
        return;
    running_ = true;
    sync();
    using Result = std::variant<std::optional<AudioQuietRoom::Range>, QString>;
    // The session, not the view, receives the result: the room tone is
    // stored even when the view went away meanwhile.
    QPointer<AudioMaterialControls> view(this);
    const AudioFacet editor = editor_;
    inBackground(
        [source = track_.source, movie = *movie]() -> Result {
            try {
                return AudioQuietRoom::quietestWindow(renderRaw(source, movie)->url);
            } catch (const std::exception& error) {
                return failureText(error);
            }
        },
        editor.guard().data(), [view, editor, movie = *movie, id = track_.id](const Result& result) {
            const auto* found = std::get_if<std::optional<AudioQuietRoom::Range>>(&result);
            if (found && *found && editor.url() == movie)
                MaterialEdits::setRoomTone(editor, id, (*found)->start, (*found)->end);
            if (!view)
                return;
            if (const auto* failure = std::get_if<QString>(&result))
                view->statusText_ = *failure;
            view->running_ = false;
            view->sync();
        },
        BackgroundPriority::utility);
}

void AudioMaterialControls::useSelectionAsRoomTone()
{
    if (localRange_)
        MaterialEdits::setRoomTone(editor_, track_.id, localRange_->start, localRange_->end);
}

void AudioMaterialControls::fillSelectionWithRoomTone()
{
    if (localRange_)
        MaterialEdits::fillWithRoomTone(editor_, track_.id, localRange_->start, localRange_->end);
}

void AudioMaterialControls::sync()
{
    const AudioTrackEdits edits = editor_.project().trackEdits(track_.id);
    if (!slider_->slider()->dragging())
        slider_->setValue(edits.syncOffsetMilliseconds());
    const bool hasCandidates = reference_->count() > 1;
    referenceRow_->setVisible(hasCandidates);
    suggest_->setEnabled(referenceID_.has_value() && !running_);
    suggestionText_->setVisible(suggestion_.has_value());
    take_->setVisible(suggestion_.has_value());
    if (suggestion_) {
        suggestionText_->setText(tr("Vorschlag %1 ms · Konfidenz %2")
                                     .arg(QLocale().toString(suggestion_->milliseconds), percentText(suggestion_->confidence)));
        take_->setEnabled(suggestion_->isConfident());
    }
    // Compared with a little slack: 1.22 − 1 is just below 0.22.
    const bool longSelection = localRange_ && localRange_->end - localRange_->start >= shortestRoomTone - 1e-9;
    useSelection_->setEnabled(longSelection);
    learn_->setEnabled(!running_);
    fill_->setEnabled(localRange_.has_value() && edits.roomTone.has_value());
    busy_->setVisible(running_);
    status_->setVisible(statusText_.has_value());
    status_->setText(statusText_.value_or(QString()));
}

} // namespace vido

#include "moc_AudioMaterialControls.cpp"
