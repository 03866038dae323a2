#include "export/ui/ExportFinishedView.h"

#include "audio/workshop/AudioLoudnessReadout.h"
#include "base/Background.h"
#include "base/Error.h"
#include "commands/ui/CommandKeyScope.h"
#include "composition/MovieCaptions.h"
#include "composition/playback/MediaPlayer.h"
#include "composition/playback/PlayerItem.h"
#include "export/ui/ExportFileFacts.h"
#include "export/ui/ExportFinishedRules.h"
#include "export/ui/ExportResultPreview.h"
#include "model/PrivacySuggestions.h"
#include "platform/fs/FileWriting.h"
#include "render/timing/ProjectCursorTiming.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/DividerLine.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QCoroFuture>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace vido {

namespace {

using FollowUp = ExportFinishedRules::FollowUp;

bool hasCaptionWords(const MediaServices& media, const EditingProject& project)
{
    return media.captions && media.captions->hasWords(project);
}

// The facts and, for a movie, the probed asset that the player opens.
struct Loaded {
    ExportFileFacts facts;
    std::optional<media::MediaInfo> movie;
};

} // namespace

ExportFinishedView::ExportFinishedView(ExportResult result, ExportFacet session, ExportFinishedServices services,
                                       QWidget* parent)
    : QDialog(parent)
    , result_(std::move(result))
    , session_(session)
    , services_(std::move(services))
    , backgroundWork_(std::make_unique<BackgroundJobs>())
{
    setObjectName(QStringLiteral("exportFinished"));
    setWindowTitle(ExportFinishedRules::heading(result_));
    // Return presses "Fertig", as the default button.
    confirmOnReturn(this, [this] { accept(); });
    if (!ExportFinishedRules::isGif(result_.file))
        player_ = std::make_unique<MediaPlayer>(services_.sound);
    build();
    loadPreview();
    measureLoudness();
}

ExportFinishedView::~ExportFinishedView()
{
    stop_.request_stop();
    // The preview's read and the loudness measurement use the services'
    // prober and grabber, which may go right after the sheet; asked to stop,
    // they end soon.
    backgroundWork_.reset();
    // The preview lets go of the player before the player goes.
    delete preview_;
}

void ExportFinishedView::build()
{
    filled(this, Theme::surface);
    setFixedWidth(int(Theme::ExportDone::width));
    auto* column = new QVBoxLayout(this);
    const int padding = int(Theme::Space::twentyTwo);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(int(Theme::Space::sixteen));

    if (ExportFinishedRules::isAudio(result_)) {
        audioButton_ = new BriskButton(tr("Abspielen"), BriskButton::Kind::Secondary, this);
        audioButton_->setObjectName(QStringLiteral("audioPlay"));
        audioButton_->setSymbol(QStringLiteral("play.fill"));
        connect(audioButton_, &QAbstractButton::clicked, this, &ExportFinishedView::toggleAudio);
        column->addWidget(audioButton_, 0, Qt::AlignLeft);
    } else {
        preview_ = new ExportResultPreview(player_.get(), result_.file, this);
        column->addWidget(preview_);
    }

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(int(Theme::Space::twelve));
    auto* check = new QLabel(this);
    const int checkSize = int(Theme::TypeScale::title.size);
    check->setPixmap(symbolPixmap(QStringLiteral("checkmark"), checkSize, Theme::success, devicePixelRatioF()));
    check->setAccessibleName({});
    titleRow->addWidget(check, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(int(Theme::Space::four));
    auto* heading = new QLabel(ExportFinishedRules::heading(result_), this);
    heading->setObjectName(QStringLiteral("heading"));
    heading->setFont(Theme::TypeScale::headline.font());
    setTextColor(heading, Theme::textPrimary);
    fileLine_ = new QLabel(QFileInfo(result_.file).fileName(), this);
    fileLine_->setObjectName(QStringLiteral("fileLine"));
    fileLine_->setTextFormat(Qt::PlainText);
    fileLine_->setFont(Theme::TypeScale::mono.font());
    fileLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setTextColor(fileLine_, Theme::textTertiary);
    texts->addWidget(heading);
    texts->addWidget(fileLine_);
    titleRow->addLayout(texts, 1);
    column->addLayout(titleRow);

    if (ExportFinishedRules::showsQuietWarning(result_))
        column->addWidget(new AudioQuietRecordingWarning(this));
    readout_ = new AudioLoudnessReadout(tr("Master"), this);
    readout_->setObjectName(QStringLiteral("loudness"));
    readout_->hide();
    column->addWidget(readout_);

    auto* actions = new QHBoxLayout;
    auto* copy = new BriskButton(tr("In Zwischenablage kopieren"), BriskButton::Kind::Primary, this);
    copy->setObjectName(QStringLiteral("copyFile"));
    copy->setSymbol(QStringLiteral("doc.on.doc"));
    connect(copy, &QAbstractButton::clicked, this, &ExportFinishedView::copyFile);
    auto* reveal = new BriskButton(tr("Im Dateimanager zeigen"), BriskButton::Kind::Secondary, this);
    reveal->setObjectName(QStringLiteral("reveal"));
    reveal->setSymbol(QStringLiteral("folder"));
    connect(reveal, &QAbstractButton::clicked, this, &ExportFinishedView::revealInFileManager);
    actions->addWidget(copy);
    actions->addWidget(reveal);
    if (services_.mailDraft) {
        auto* share = new BriskButton(tr("Teilen …"), BriskButton::Kind::Secondary, this);
        share->setObjectName(QStringLiteral("share"));
        share->setSymbol(QStringLiteral("square.and.arrow.up"));
        connect(share, &QAbstractButton::clicked, this, &ExportFinishedView::share);
        actions->addWidget(share);
    }
    actions->addStretch();
    column->addLayout(actions);

    if (QWidget* followUps = buildFollowUps())
        column->addWidget(followUps);

    auto* bottom = new QHBoxLayout;
    spinner_ = new QProgressBar(this);
    spinner_->setObjectName(QStringLiteral("working"));
    spinner_->setRange(0, 0);
    spinner_->setFixedSize(60, 8);
    spinner_->setTextVisible(false);
    spinner_->hide();
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("notice"));
    notice_->setTextFormat(Qt::PlainText);
    setTextColor(notice_, Theme::textSecondary);
    auto* done = new BriskButton(tr("Fertig"), BriskButton::Kind::Primary, this);
    done->setObjectName(QStringLiteral("done"));
    connect(done, &QAbstractButton::clicked, this, &QDialog::accept);
    bottom->addWidget(spinner_);
    bottom->addWidget(notice_);
    bottom->addStretch();
    bottom->addWidget(done);
    column->addLayout(bottom);
}

QWidget* ExportFinishedView::buildFollowUps()
{
    const QList<FollowUp> offered = ExportFinishedRules::followUps(
        result_, {.editorUrl = session_.url(),
                  .hasCaptionWords = hasCaptionWords(session_.media(), result_.project),
                  .guideExporter = bool(services_.exportGuide)});
    if (offered.isEmpty())
        return nullptr;
    auto* section = new QWidget(this);
    section->setObjectName(QStringLiteral("followUps"));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    QFrame* line = dividerLine(Qt::Horizontal, section);
    auto* heading = new QLabel(tr("Weitere Aktionen"), section);
    heading->setFont(Theme::TypeScale::label.font());
    setTextColor(heading, Theme::textPrimary);
    column->addWidget(line);
    column->addWidget(heading);
    auto* row = new QHBoxLayout;
    const auto add = [&](const QString& text, const char* name, void (ExportFinishedView::*action)()) {
        auto* button = new BriskButton(text, BriskButton::Kind::Secondary, section);
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QAbstractButton::clicked, this, action);
        row->addWidget(button);
        return button;
    };
    for (const FollowUp followUp : offered) {
        switch (followUp) {
        case FollowUp::vertical: {
            QAbstractButton* vertical = add(tr("Auch als 9:16"), "exportVertical", &ExportFinishedView::exportVertical);
            // Offered for the movie open in the editor only: another one opened takes it away.
            session_.onUrlChanged(vertical, [this, vertical] {
                vertical->setVisible(ExportFinishedRules::canOfferVertical(result_, session_.url()));
            });
            break;
        }
        case FollowUp::subtitles:
            add(tr("Untertitel als SRT"), "saveSubtitles", &ExportFinishedView::saveSubtitles);
            break;
        case FollowUp::chapters:
            add(tr("Kapitel kopieren"), "copyChapters", &ExportFinishedView::copyChapters);
            break;
        case FollowUp::guide:
            guide_ = add(tr("Anleitung als PDF"), "exportGuide", &ExportFinishedView::exportGuide);
            break;
        }
    }
    row->addStretch();
    column->addLayout(row);
    return section;
}

QString ExportFinishedView::notice() const
{
    return notice_->text();
}

bool ExportFinishedView::started() const
{
    return preview_ ? preview_->started() : audioPlaying_;
}

void ExportFinishedView::setNotice(const QString& text)
{
    notice_->setText(text);
}

void ExportFinishedView::setWorking(bool working)
{
    working_ = working;
    spinner_->setVisible(working);
    if (guide_)
        guide_->setEnabled(!working);
}

void ExportFinishedView::loadPreview()
{
    const QString file = result_.file;
    const bool gif = ExportFinishedRules::isGif(file);
    const bool audio = ExportFinishedRules::isAudio(result_);
    const media::MediaProber* prober = services_.prober;
    const media::FrameGrabber* grabber = services_.grabber;
    if (!prober || !grabber || (gif && !preview_))
        return;
    const auto show = [](QPointer<ExportFinishedView> self, QCoro::Task<Loaded> reading, bool audio) -> QCoro::Task<> {
        const Loaded loaded = co_await reading;
        if (!self)
            co_return;
        if (loaded.movie && self->player_)
            self->player_->replaceCurrentItem(std::make_shared<PlayerItem>(MediaAsset{*loaded.movie, nullptr}));
        if (audio)
            co_return;
        if (self->preview_)
            self->preview_->setPoster(loaded.facts.poster);
        self->details_ = ExportFinishedRules::details(loaded.facts.parts);
        self->fileLine_->setText(QFileInfo(self->result_.file).fileName() + self->details_);
    };
    const std::stop_token stop = stop_.get_token();
    const auto read = [file, gif, audio, prober, grabber, stop] {
        Loaded loaded;
        if (!audio) {
            loaded.facts = ExportFileFacts::read(file, gif, *prober, *grabber, stop);
            loaded.movie = loaded.facts.info;
        } else {
            try {
                loaded.movie = prober->probe(file, stop);
            } catch (const std::exception&) {
                // A file the player cannot open simply does not play.
            }
        }
        return loaded;
    };
    auto reading = backgroundWork_->run(read);
    show(QPointer<ExportFinishedView>(this), std::move(reading), audio);
}

void ExportFinishedView::measureLoudness()
{
    if (ExportFinishedRules::isGif(result_.file) || !services_.measureLoudness)
        return;
    const auto show = [](QPointer<ExportFinishedView> self,
                         QCoro::Task<std::optional<AudioLoudness>> measuring) -> QCoro::Task<> {
        std::optional<AudioLoudness> loudness;
        try {
            loudness = co_await measuring;
        } catch (const std::exception&) {
            // Unmeasured, the sheet simply shows no loudness.
        }
        if (!self || !loudness)
            co_return;
        self->loudness_ = loudness;
        const EditingProject& project = self->result_.project;
        self->readout_->show(*loudness, project.audioEdits ? project.audioEdits->normalization : std::nullopt);
        self->readout_->setVisible(true);
    };
    // The measurement borrows the services' prober: the sheet waits for it
    // on going, like for the preview's read.
    const auto measure = [loudnessOf = services_.measureLoudness, file = result_.file, stop = stop_.get_token()] {
        return loudnessOf(file, stop);
    };
    auto measuring = backgroundWork_->run(measure, BackgroundPriority::utility);
    show(QPointer<ExportFinishedView>(this), std::move(measuring));
}

void ExportFinishedView::toggleAudio()
{
    if (!player_)
        return;
    player_->setRate(audioPlaying_ ? 0 : 1);
    audioPlaying_ = !audioPlaying_;
    audioButton_->setText(audioPlaying_ ? tr("Pause") : tr("Abspielen"));
    audioButton_->setSymbol(audioPlaying_ ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"));
}

void ExportFinishedView::copyFile()
{
    // The clipboard reports no failure.
    services_.copyFile(result_.file);
    setNotice(tr("Datei kopiert."));
}

void ExportFinishedView::revealInFileManager()
{
    services_.reveal(result_.file);
}

void ExportFinishedView::share()
{
    if (!services_.mailDraft)
        return;
    services_.mailDraft(result_.file, [self = QPointer<ExportFinishedView>(this)](bool taken) {
        if (self && !taken)
            self->setNotice(tr("Der E-Mail-Entwurf konnte nicht geöffnet werden."));
    });
}

void ExportFinishedView::exportVertical()
{
    if (!ExportFinishedRules::canOfferVertical(result_, session_.url()))
        return;
    session_.setActiveExportAspect(ExportAspect::vertical);
    session_.setReopenExportAfterResult(true);
    accept();
}

void ExportFinishedView::saveSubtitles()
{
    const QString proposed = ExportFinishedRules::proposedPath(result_.file, QStringLiteral("srt"));
    const QPointer<ExportFinishedView> self(this);
    const auto run = [](QPointer<ExportFinishedView> self, ExportFacet session, QString proposed) -> QCoro::Task<> {
        const QFileInfo info(proposed);
        auto choosing = session.chooseSaveFile(info.absolutePath(), info.fileName());
        const std::optional<QString> destination = co_await choosing;
        if (!self || !destination)
            co_return;
        const ExportResult& result = self->result_;
        const std::shared_ptr<const MovieCaptions> captions = session.media().captions;
        try {
            if (!captions)
                throw Error(tr("Untertitel sind nicht verfügbar."));
            const std::shared_ptr<const CaptionTrackText> cues = captions->trackText(
                result.project, QString(), cursorTiming(result.project, result.range),
                ExportFinishedRules::captionAspect(result.project));
            ProjectMetadata::writeFileAtomically(*destination, (cues ? cues->fileText(CaptionFile::srt) : QString()).toUtf8());
            self->setNotice(tr("Untertitel gespeichert."));
        } catch (const std::exception& error) {
            self->setNotice(errorMessage(error));
        }
    };
    run(self, session_, proposed);
}

void ExportFinishedView::copyChapters()
{
    services_.copyText(result_.chapters());
    setNotice(tr("Kapitel kopiert."));
}

void ExportFinishedView::exportGuide()
{
    if (!services_.exportGuide || working_)
        return;
    const auto run = [](QPointer<ExportFinishedView> self, ExportFacet session, ExportResult result,
                        std::function<void(const ExportResult&, const QString&)> write) -> QCoro::Task<> {
        if (pendingPrivacySuggestionCount(result.project) > 0) {
            auto asking = session.confirmOnWindow(
                Alert{tr("Mögliche sensible Daten sind ungeprüft."), {}, {tr("Abbrechen"), tr("Trotzdem exportieren")}});
            const int answer = co_await asking;
            if (answer != secondButtonResponse || !self)
                co_return;
        }
        const QFileInfo proposed(ExportFinishedRules::proposedPath(result.file, QStringLiteral("pdf")));
        auto choosing = session.chooseSaveFile(proposed.absolutePath(), proposed.fileName());
        const std::optional<QString> destination = co_await choosing;
        if (!destination || !self)
            co_return;
        self->setWorking(true);
        const auto writeGuide = [write, result, path = *destination] {
            try {
                write(result, path);
                return QString();
            } catch (const std::exception& error) {
                return errorMessage(error);
            }
        };
        auto writing = inBackground(writeGuide);
        const QString failure = co_await writing;
        // The sheet may have gone while the guide was written.
        if (!self)
            co_return;
        self->setWorking(false);
        self->setNotice(failure.isEmpty() ? tr("Anleitung gespeichert.") : failure);
    };
    run(QPointer<ExportFinishedView>(this), session_, result_, services_.exportGuide);
}

} // namespace vido

#include "moc_ExportFinishedView.cpp"
