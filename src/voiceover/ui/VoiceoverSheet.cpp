#include "voiceover/ui/VoiceoverSheet.h"

#include "base/Cancelled.h"
#include "platform/fs/FileSystem.h"
#include "speech/captions/ProjectCaptions.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/theme/Theme.h"
#include "voiceover/VoiceoverScripts.h"
#include "voiceover/VoiceoverSynthesis.h"
#include "voiceover/ui/VoiceoverSheetRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

namespace vido {

namespace {

constexpr int sliderSteps = 1000; // slider positions per unit of rate or pitch

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(Theme::TypeScale::caption.font());
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QSlider* slider(double from, double to, QWidget* parent)
{
    auto* made = new QSlider(Qt::Horizontal, parent);
    made->setRange(int(std::lround(from * sliderSteps)), int(std::lround(to * sliderSteps)));
    // Read as the rate or pitch it sets ("0,45"), not as the position.
    describeSliderValue(made, [](int position) { return QLocale().toString(double(position) / sliderSteps, 'f', 2); });
    return made;
}

// Shows a stored value outside the range at the nearest end without changing it.
void showValue(QSlider* slider, double value) { slider->setValue(int(std::lround(value * sliderSteps))); }

double value(const QSlider* slider) { return double(slider->value()) / sliderSteps; }

// The script editor outlined by a thin rounded line that takes no clicks.
class ScriptEditor final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPlainTextEdit::paintEvent(event);
        QPainter painter(viewport());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Theme::border, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(viewport()->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    }
};

} // namespace

// The sheet's side of a generation, outliving the sheet when it goes mid-run.
class VoiceoverSheet::Host final : public VoiceoverGenerationHost {
public:
    explicit Host(VoiceoverSheet* sheet)
        : sheet_(sheet)
    {
    }
    void setProgress(const std::optional<QString>& progress) override
    {
        if (sheet_)
            sheet_->setProgress(progress);
    }
    void setMessage(const std::optional<QString>& message) override
    {
        if (sheet_)
            sheet_->setMessage(message);
    }
    void generationEnded() override
    {
        if (sheet_)
            sheet_->generationEnded();
    }
    void dismiss() override
    {
        if (sheet_)
            sheet_->accept();
    }

private:
    QPointer<VoiceoverSheet> sheet_;
};

VoiceoverSheet::VoiceoverSheet(VoiceoverFacet session, std::shared_ptr<tts::SpeechSynthesizer> synthesizer,
                               QWidget* parent)
    : QDialog(parent)
    , session_(session)
    , engine_(std::make_unique<VoiceoverSynthesis>(std::move(synthesizer)))
    , host_(std::make_shared<Host>(this))
    , scheduler_(this, [this] { sync(); })
    , title_(new QLabel(this))
    , script_(new ScriptEditor(this))
    , language_(new QComboBox(this))
    , voice_(new QComboBox(this))
    , rate_(slider(0.25, 0.65, this))
    , pitch_(slider(0.5, 2.0, this))
    , preview_(new QPushButton(tr("Vorhören"), this))
    , stopPreview_(new QPushButton(tr("Vorhören stoppen"), this))
    , useMarkers_(new QCheckBox(tr("Je Absatz an einer Schnittmarke ab Abspielkopf platzieren"), this))
    , markerCount_(caption(QString(), this))
    , original_(new QComboBox(this))
    , captions_(new QCheckBox(tr("Untertitel aus dem Skript verwenden"), this))
    , messageLabel_(new QLabel(this))
    , progressRow_(new QWidget(this))
    , progressLabel_(new QLabel(progressRow_))
    , close_(new QPushButton(this))
    , generate_(new QPushButton(this))
{
    setWindowTitle(tr("Voiceover erstellen"));
    setFixedWidth(560);
    title_->setFont(Theme::TypeScale::headline.font());
    script_->setFont(Theme::TypeScale::body.font());
    script_->setFixedHeight(145);
    script_->setAccessibleName(tr("Voiceover-Skript"));
    script_->setFrameShape(QFrame::NoFrame);
    script_->setTabChangesFocus(true);
    namePicker(language_, tr("Sprache"));
    namePicker(voice_, tr("Stimme"));
    rate_->setAccessibleName(tr("Tempo"));
    pitch_->setAccessibleName(tr("Tonhöhe"));
    namePicker(original_, tr("Originalton während Voiceover"));
    original_->addItem(tr("Unverändert"), int(VoiceoverOriginal::normal));
    original_->addItem(tr("Absenken"), int(VoiceoverOriginal::duck));
    original_->addItem(tr("Stummschalten"), int(VoiceoverOriginal::mute));
    messageLabel_->setWordWrap(true);
    messageLabel_->setFont(Theme::TypeScale::caption.font());
    messageLabel_->setStyleSheet(QStringLiteral("color: #FF9F0A;"));
    messageLabel_->setTextFormat(Qt::PlainText);
    generate_->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(title_);
    layout->addWidget(script_);
    layout->addWidget(caption(tr("Eine Zeile pro Absatz. Die Stimme wird lokal auf diesem Computer erzeugt."), this));
    auto* pickers = new QHBoxLayout;
    pickers->addWidget(new QLabel(tr("Sprache"), this));
    pickers->addWidget(language_, 1);
    pickers->addWidget(new QLabel(tr("Stimme"), this));
    pickers->addWidget(voice_, 1);
    layout->addLayout(pickers);
    const auto labelled = [&](const QString& text, QWidget* control) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(text, this));
        row->addWidget(control, 1);
        layout->addLayout(row);
    };
    labelled(tr("Tempo"), rate_);
    labelled(tr("Tonhöhe"), pitch_);
    auto* listening = new QHBoxLayout;
    listening->addWidget(preview_);
    listening->addWidget(stopPreview_);
    listening->addStretch(1);
    layout->addLayout(listening);
    layout->addWidget(caption(tr("Weitere Stimmen installierst du über die Paketverwaltung deines Systems."), this));
    layout->addWidget(useMarkers_);
    layout->addWidget(markerCount_);
    labelled(tr("Originalton während Voiceover"), original_);
    layout->addWidget(captions_);
    layout->addWidget(messageLabel_);
    auto* progress = new QHBoxLayout(progressRow_);
    progress->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QProgressBar(progressRow_);
    bar->setRange(0, 0);
    bar->setMaximumWidth(120);
    progress->addWidget(bar);
    progress->addWidget(progressLabel_, 1);
    layout->addWidget(progressRow_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close_);
    buttons->addWidget(generate_);
    layout->addLayout(buttons);

    connect(language_, &QComboBox::activated, this, [this] {
        languageCode_ = language_->currentData().toString();
        ensureVoiceSelection();
        scheduler_.schedule();
    });
    connect(voice_, &QComboBox::activated, this, [this] {
        voiceID_ = voice_->currentData().toString();
        scheduler_.schedule();
    });
    connect(script_, &QPlainTextEdit::textChanged, this, [this] { scheduler_.schedule(); });
    connect(useMarkers_, &QCheckBox::toggled, this, [this] { scheduler_.schedule(); });
    connect(preview_, &QPushButton::clicked, this, [this] {
        const QStringList paragraphs = VoiceoverSheetRules::paragraphs(script_->toPlainText());
        engine_->preview(paragraphs.value(0), voiceID_, float(value(rate_)), float(value(pitch_)));
    });
    connect(stopPreview_, &QPushButton::clicked, this, [this] { engine_->stop(); });
    connect(original_, &QComboBox::activated, this, [this] {
        EditingProject project = session_.project();
        project.voiceoverOriginal = VoiceoverOriginal(original_->currentData().toInt());
        session_.setProject(project);
    });
    connect(captions_, &QCheckBox::clicked, this, [this](bool on) {
        EditingProject project = session_.project();
        project.voiceoverCaptions = on;
        session_.setProject(project);
    });
    connect(close_, &QPushButton::clicked, this, &VoiceoverSheet::cancelOrClose);
    connect(generate_, &QPushButton::clicked, this, &VoiceoverSheet::generate);
    const auto schedule = [this] { scheduler_.schedule(); };
    session_.onProjectChanged(this, schedule);
    session_.onPositionChanged(this, schedule);
    session_.onVoiceoverSelectionChanged(this, schedule);

    showValue(rate_, 0.5);
    showValue(pitch_, 1.0);
    prefill();
    sync();
}

VoiceoverSheet::~VoiceoverSheet()
{
    if (stop_)
        stop_->request_stop();
}

std::optional<VoiceoverClip> VoiceoverSheet::editingClip() const
{
    const std::optional<Uuid> selection = session_.voiceoverSelection();
    if (!selection)
        return std::nullopt;
    for (const VoiceoverClip& clip : session_.project().voiceovers.value_or(QList<VoiceoverClip>())) {
        if (clip.id == *selection)
            return clip;
    }
    return std::nullopt;
}

QList<double> VoiceoverSheet::markers() const
{
    return VoiceoverSheetRules::markers(session_.project().splitPoints.value_or(QList<double>()), session_.position(),
                                        session_.effectiveOutPoint());
}

void VoiceoverSheet::prefill()
{
    const std::optional<VoiceoverClip> clip = editingClip();
    voices_ = engine_->voices();
    if (!clip) {
        script_->setPlainText(voiceoverScript(session_.project()));
    } else {
        script_->setPlainText(clip->script);
        showValue(rate_, clip->settings.rate);
        showValue(pitch_, clip->settings.pitch);
        for (const tts::Voice& voice : voices_) {
            if (voice.id == clip->settings.voiceID) {
                languageCode_ = voice.language;
                voiceID_ = voice.id;
            }
        }
    }
    reloadVoices();
}

void VoiceoverSheet::reloadVoices()
{
    voices_ = engine_->voices();
    const bool known = std::any_of(voices_.begin(), voices_.end(),
                                   [&](const tts::Voice& voice) { return voice.language == languageCode_; });
    if (!known)
        languageCode_ = VoiceoverSheetRules::defaultLanguage(voices_, QLocale().bcp47Name().toLower());
    ensureVoiceSelection();
}

void VoiceoverSheet::ensureVoiceSelection()
{
    voiceID_ = VoiceoverSheetRules::ensureVoice(voices_, languageCode_, voiceID_);
}

void VoiceoverSheet::sync()
{
    scheduler_.clear();
    const QSignalBlocker blocker(this);
    const std::optional<VoiceoverClip> clip = editingClip();
    const QStringList paragraphs = VoiceoverSheetRules::paragraphs(script_->toPlainText());
    const QList<double> marks = markers();
    const EditingProject& project = session_.project();

    title_->setText(clip ? tr("Voiceover bearbeiten") : tr("Voiceover erstellen"));
    {
        const QSignalBlocker quiet(language_);
        language_->clear();
        for (const QString& code : VoiceoverSheetRules::languages(voices_))
            language_->addItem(germanName(code), code);
        language_->setCurrentIndex(language_->findData(languageCode_));
    }
    {
        const QSignalBlocker quiet(voice_);
        voice_->clear();
        for (const tts::Voice& voice : VoiceoverSheetRules::voicesForLanguage(voices_, languageCode_))
            voice_->addItem(voice.name, voice.id);
        voice_->setCurrentIndex(voice_->findData(voiceID_));
    }
    preview_->setEnabled(!paragraphs.isEmpty() && !voiceID_.isEmpty());
    useMarkers_->setVisible(!clip);
    markerCount_->setVisible(!clip && useMarkers_->isChecked());
    markerCount_->setText(tr("%1 Schnittmarken verfügbar").arg(marks.size()));
    {
        const QSignalBlocker quiet(original_);
        original_->setCurrentIndex(
            original_->findData(int(project.voiceoverOriginal.value_or(VoiceoverOriginal::normal))));
    }
    {
        // An absent choice shows as on only while there are no clips: the
        // captions read it as off.
        const QSignalBlocker quiet(captions_);
        const bool clips = project.voiceovers && !project.voiceovers->isEmpty();
        captions_->setChecked(project.voiceoverCaptions.value_or(!clips));
    }
    messageLabel_->setVisible(message_.has_value());
    messageLabel_->setText(message_.value_or(QString()));
    progressRow_->setVisible(progress_.has_value());
    progressLabel_->setText(progress_.value_or(QString()));
    close_->setText(progress_ ? tr("Abbrechen") : tr("Schließen"));
    generate_->setText(clip ? tr("Neu erzeugen") : tr("Erzeugen"));
    generate_->setEnabled(VoiceoverSheetRules::generateEnabled(progress_.has_value(), voiceID_, paragraphs.size(),
                                                               !clip && useMarkers_->isChecked(), marks.size()));
}

void VoiceoverSheet::setProgress(const std::optional<QString>& progress)
{
    progress_ = progress;
    scheduler_.schedule();
}

void VoiceoverSheet::setMessage(const std::optional<QString>& message)
{
    message_ = message;
    scheduler_.schedule();
}

void VoiceoverSheet::generationEnded()
{
    stop_.reset();
    scheduler_.schedule();
}

void VoiceoverSheet::generate()
{
    const std::optional<QString> url = session_.url();
    if (!url || progress_)
        return;
    const std::optional<VoiceoverClip> clip = editingClip();
    VoiceoverGeneration::Input input;
    input.editedClip = clip;
    input.paragraphs = clip ? QStringList{script_->toPlainText()} : VoiceoverSheetRules::paragraphs(script_->toPlainText());
    if (!clip && useMarkers_->isChecked())
        input.markers = markers();
    input.start = clip ? clip->start : session_.position();
    input.settings = {.voiceID = voiceID_, .rate = float(value(rate_)), .pitch = float(value(pitch_))};
    input.movieURL = *url;
    input.duration = session_.duration();
    input.script = script_->toPlainText();
    setProgress(tr("Voiceover wird erzeugt …"));
    setMessage(std::nullopt);
    engine_->stop();
    stop_.emplace();
    VoiceoverSynthesis* engine = engine_.get();
    const QPointer<QObject> alive(engine);
    VoiceoverGeneration::Synthesize synthesize = [engine, alive](QString text, VoiceoverSettings settings, QString file,
                                                                std::stop_token stop) {
        if (!alive)
            throw Cancelled();
        return engine->generate(std::move(text), std::move(settings), std::move(file), stop);
    };
    // The run keeps its host: the sheet may go before it ends.
    running_ = [](VoiceoverFacet session, std::shared_ptr<Host> host, VoiceoverGeneration::Synthesize speak,
                  VoiceoverGeneration::Input in, std::stop_token stop) -> QCoro::Task<> {
        co_await VoiceoverGeneration::synthesizeScript(session, *host, std::move(speak), std::move(in), stop,
                                                       FileSystem::real());
    }(session_, host_, std::move(synthesize), std::move(input), stop_->get_token());
}

void VoiceoverSheet::cancelOrClose()
{
    if (stop_)
        stop_->request_stop();
    else
        reject();
}

void VoiceoverSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        cancelOrClose();
        return;
    }
    QDialog::keyPressEvent(event);
}

void VoiceoverSheet::done(int result)
{
    // A generation never outlives the sheet, nor does speech.
    if (stop_)
        stop_->request_stop();
    engine_->stop();
    QDialog::done(result);
}

} // namespace vido

#include "moc_VoiceoverSheet.cpp"
