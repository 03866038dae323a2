#include "speech/ui/TranscriptPanel.h"

#include "speech/session/TranscriptFacet.h"
#include "speech/transcript/EditorTranscript.h"
#include "speech/ui/FillerReview.h"
#include "speech/ui/TranscriptWordList.h"
#include "speech/ui/WordCorrectionDialog.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/ControlsAccessibility.h"
#include "ui/kit/EditorIconButton.h"
#include "ui/kit/EditorSegments.h"
#include "ui/kit/ThemeSwitch.h"
#include "ui/theme/Theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace vido {

namespace {

constexpr int panelWidth = 280;
constexpr int padding = 12;
constexpr int spacing = 8;
constexpr int progressSteps = 1000;

using Mode = EditorTranscript::Mode;

} // namespace

TranscriptPanel::~TranscriptPanel() = default;

TranscriptPanel::TranscriptPanel(EditorTranscript& transcript, QWidget* parent)
    : QFrame(parent)
    , transcript_(transcript)
{
    setObjectName(QStringLiteral("transcriptPanel"));
    setAccessibleName(tr("Transkript"));
    setFixedWidth(panelWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(spacing);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(tr("Transkript"), this);
    title->setFont(Theme::TypeScale::headline.font());
    auto* collapse = new EditorIconButton(tr("Transkript einklappen"), QStringLiteral("sidebar.left"), std::nullopt,
                                          Theme::Size::controlHeight, this);
    header->addWidget(title);
    header->addStretch(1);
    header->addWidget(collapse);
    column->addLayout(header);
    column->addWidget(buildSection());

    progress_ = new QWidget(this);
    auto* progressColumn = new QVBoxLayout(progress_);
    progressColumn->setContentsMargins(0, 0, 0, 0);
    progressTitle_ = new QLabel(progress_);
    progressTitle_->setFont(Theme::TypeScale::caption.font());
    progressBar_ = new QProgressBar(progress_);
    progressBar_->setRange(0, progressSteps);
    progressBar_->setTextVisible(false);
    progressBar_->setFixedHeight(6);
    auto* stop = new BriskButton(tr("Abbrechen"), BriskButton::Kind::Secondary, progress_);
    progressColumn->addWidget(progressTitle_);
    progressColumn->addWidget(progressBar_);
    progressColumn->addWidget(stop, 0, Qt::AlignLeft);
    column->addWidget(progress_);

    message_ = new QLabel(this);
    message_->setWordWrap(true);
    message_->setFont(Theme::TypeScale::caption.font());
    message_->setStyleSheet(QStringLiteral("color: %1").arg(Theme::textSecondary.name()));
    column->addWidget(message_);

    words_ = buildWordsPart();
    column->addWidget(words_, 1);
    column->addStretch(0);

    const TranscriptFacet session = transcript_.session();
    connect(collapse, &QAbstractButton::clicked, this, [session] { session.setShowingTranscript(false); });
    connect(stop, &QAbstractButton::clicked, session.guard(), [session] { session.cancelSpeechTasks(); });
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(find, &QShortcut::activated, this, [this] {
        if (words_->isVisible()) {
            search_->setFocus(Qt::ShortcutFocusReason);
            search_->selectAll();
        }
    });
    SessionFacet::onAnyChanged(session, this, [this] { sync(); }, &TranscriptFacet::onProjectChanged,
                               &TranscriptFacet::onTranscriptProgressChanged,
                               &TranscriptFacet::onTranscriptDownloadingChanged,
                               &TranscriptFacet::onTranscriptMessageChanged, &TranscriptFacet::onAudioTrackCountChanged,
                               &TranscriptFacet::onUrlChanged);
    connect(&transcript_, &EditorTranscript::changed, this, &TranscriptPanel::sync);
    connect(&transcript_, &EditorTranscript::correctionOpened, this, &TranscriptPanel::openCorrection);
    sync();
}

QWidget* TranscriptPanel::buildSection()
{
    auto* section = new QWidget(this);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    sectionToggle_ = new QToolButton(section);
    sectionToggle_->setCheckable(true);
    sectionToggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    sectionToggle_->setArrowType(Qt::RightArrow);
    sectionToggle_->setAutoRaise(true);
    column->addWidget(sectionToggle_);

    sectionBody_ = new QWidget(section);
    auto* body = new QVBoxLayout(sectionBody_);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(spacing);
    const auto picker = [&](const QString& name) {
        auto* label = new QLabel(name, sectionBody_);
        auto* combo = new QComboBox(sectionBody_);
        namePicker(combo, name);
        label->setBuddy(combo);
        body->addWidget(label);
        body->addWidget(combo);
        return combo;
    };
    language_ = picker(tr("Sprache"));
    track_ = picker(tr("Tonspur"));
    auto_ = new ThemeSwitch(tr("Nach Aufnahme automatisch transkribieren"), sectionBody_);
    transcribe_ = new BriskButton(tr("Transkribieren"), BriskButton::Kind::Primary, sectionBody_);
    body->addWidget(auto_);
    body->addWidget(transcribe_);
    column->addWidget(sectionBody_);
    sectionBody_->setVisible(false);

    connect(sectionToggle_, &QToolButton::toggled, this, [this](bool open) {
        sectionToggle_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        sectionBody_->setVisible(open);
    });
    connect(language_, &QComboBox::activated, this,
            [this](int index) { transcript_.setLanguage(language_->itemData(index).toString()); });
    connect(track_, &QComboBox::activated, this,
            [this](int index) { transcript_.setTrack(track_->itemData(index).toString().toInt()); });
    connect(auto_, &QAbstractButton::toggled, this, [this](bool on) {
        if (on != transcript_.autoTranscribe())
            transcript_.setAutoTranscribe(on);
    });
    connect(transcribe_, &QAbstractButton::clicked, &transcript_, &EditorTranscript::transcribe);
    return section;
}

QWidget* TranscriptPanel::buildWordsPart()
{
    auto* part = new QWidget(this);
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    auto* captions = new BriskButton(tr("Untertitel gestalten"), BriskButton::Kind::Secondary, part);
    column->addWidget(captions, 0, Qt::AlignLeft);
    mode_ = new EditorSegments(tr("Modus"), true, part);
    column->addWidget(mode_);
    modes_ = std::make_unique<EditorSegmentsOf<Mode>>(*mode_, QList<Mode>{Mode::cut, Mode::correct},
                                                     &EditorTranscript::modeTitle,
                                                     [this](const Mode& mode) { transcript_.setMode(mode); });

    pages_ = new QStackedWidget(part);
    auto* wordsPage = new QWidget(pages_);
    auto* wordsColumn = new QVBoxLayout(wordsPage);
    wordsColumn->setContentsMargins(0, 0, 0, 0);
    wordsColumn->setSpacing(spacing);
    auto* searchRow = new QHBoxLayout;
    search_ = new QLineEdit(wordsPage);
    search_->setPlaceholderText(tr("Im Transkript suchen"));
    search_->setAccessibleName(tr("Im Transkript suchen"));
    auto* magnifier = new EditorIconButton(tr("Im Transkript suchen"), QStringLiteral("magnifyingglass"),
                                           std::nullopt, Theme::Size::controlHeight, wordsPage);
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(magnifier);
    wordsColumn->addLayout(searchRow);
    list_ = new TranscriptWordList(transcript_, wordsPage);
    wordsColumn->addWidget(list_, 1);
    pages_->addWidget(wordsPage);
    review_ = new FillerReview(transcript_, this, pages_);
    pages_->addWidget(review_);
    column->addWidget(pages_, 1);
    column->addWidget(buildBottomBar());

    const TranscriptFacet session = transcript_.session();
    connect(captions, &QAbstractButton::clicked, this, [session] { session.setInspector(Inspector::captions); });
    connect(search_, &QLineEdit::textEdited, &transcript_, &EditorTranscript::setQuery);
    connect(search_, &QLineEdit::returnPressed, &transcript_, [this] { transcript_.findNext(); });
    connect(magnifier, &QAbstractButton::clicked, search_, [this] { search_->setFocus(Qt::OtherFocusReason); });
    return part;
}

QWidget* TranscriptPanel::buildBottomBar()
{
    // Two rows: the three buttons do not fit the panel's width side by side.
    auto* bar = new QWidget(this);
    auto* rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(spacing);
    auto* row = new QHBoxLayout;
    fillers_ = new BriskButton(tr("Füllwörter prüfen"), BriskButton::Kind::Secondary, bar);
    volume_ = new BriskButton(tr("Wortlautstärke"), BriskButton::Kind::Secondary, bar);
    cut_ = new BriskButton(tr("Auswahl schneiden"), BriskButton::Kind::Primary, bar);
    rows->addWidget(fillers_, 0, Qt::AlignLeft);
    row->addWidget(volume_);
    row->addStretch(1);
    row->addWidget(cut_);
    rows->addLayout(row);

    auto* menu = new QMenu(volume_);
    const struct {
        const char* title;
        EditorTranscript::Volume volume;
    } items[] = {{QT_TR_NOOP("Leiser"), EditorTranscript::Volume::quieter},
                 {QT_TR_NOOP("Lauter"), EditorTranscript::Volume::louder},
                 {QT_TR_NOOP("Stumm"), EditorTranscript::Volume::mute},
                 {QT_TR_NOOP("Mit Raumton füllen"), EditorTranscript::Volume::roomTone}};
    for (const auto& item : items) {
        QAction* action = menu->addAction(tr(item.title));
        const EditorTranscript::Volume volume = item.volume;
        connect(action, &QAction::triggered, &transcript_, [this, volume] { transcript_.changeVolume(volume); });
    }
    connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
        menu->actions().last()->setEnabled(transcript_.roomToneAvailable());
    });
    connect(volume_, &QAbstractButton::clicked, menu,
            [this, menu] { menu->popup(volume_->mapToGlobal(QPoint(0, volume_->height()))); });
    connect(fillers_, &QAbstractButton::clicked, &transcript_, &EditorTranscript::toggleFillers);
    connect(cut_, &QAbstractButton::clicked, &transcript_, &EditorTranscript::cutSelection);
    return bar;
}

void TranscriptPanel::sync()
{
    const TranscriptFacet session = transcript_.session();
    const bool hasWords = !transcript_.words().isEmpty();
    sectionToggle_->setText(hasWords ? tr("Sprache und Tonspur") : tr("Spracherkennung"));

    // The language names are looked up once; the tracks follow the movie.
    if (language_->count() == 0)
        for (const EditorTranscript::Choice& choice :
             EditorTranscript::languageChoices(session.defaultTranscriptionLanguage()))
            language_->addItem(choice.label, choice.value);
    {
        QSignalBlocker quiet(language_);
        language_->setCurrentIndex(language_->findData(transcript_.language()));
    }
    const QList<EditorTranscript::Choice> tracks = transcript_.trackChoices();
    QList<EditorTranscript::Choice> shown;
    for (int i = 0; i < track_->count(); ++i)
        shown.append({track_->itemData(i).toString(), track_->itemText(i)});
    if (shown != tracks || track_->currentData().toString() != QString::number(transcript_.track())) {
        QSignalBlocker quiet(track_);
        track_->clear();
        for (const EditorTranscript::Choice& choice : tracks)
            track_->addItem(choice.label, choice.value);
        track_->setCurrentIndex(track_->findData(QString::number(transcript_.track())));
    }
    {
        QSignalBlocker quiet(auto_);
        auto_->setChecked(transcript_.autoTranscribe());
    }
    transcribe_->setText(hasWords ? tr("Neu transkribieren") : tr("Transkribieren"));
    transcribe_->setEnabled(transcript_.canTranscribe());

    const std::optional<double> progress = session.transcriptProgress();
    progress_->setVisible(progress.has_value());
    if (progress) {
        progressTitle_->setText(session.transcriptDownloading() ? tr("Sprachmodell wird geladen …")
                                                                : tr("Tonspur wird lokal transkribiert …"));
        progressBar_->setValue(int(std::lround(std::clamp(*progress, 0.0, 1.0) * progressSteps)));
    }
    const std::optional<QString> message = session.transcriptMessage();
    message_->setVisible(message.has_value());
    message_->setText(message.value_or(QString()));

    words_->setVisible(hasWords);
    const bool fillers = transcript_.showingFillers();
    pages_->setCurrentIndex(fillers ? 1 : 0);
    fillers_->setText(fillers ? tr("Zum Text") : tr("Füllwörter prüfen"));
    const bool cutting = transcript_.mode() == Mode::cut && !fillers;
    modes_->select(transcript_.mode());
    volume_->setVisible(cutting);
    cut_->setVisible(cutting);
    volume_->setEnabled(transcript_.canActOnSelection());
    cut_->setEnabled(transcript_.canActOnSelection());
    if (search_->text() != transcript_.query())
        search_->setText(transcript_.query());
}

void TranscriptPanel::openCorrection()
{
    auto* dialog = new WordCorrectionDialog(transcript_, this);
    dialog->open();
}

void TranscriptPanel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // Every showing starts from the project, the first as every later one.
    if (event->spontaneous() && shownBefore_)
        return;
    shownBefore_ = true;
    transcript_.reset();
    if (!transcript_.words().isEmpty())
        search_->setFocus(Qt::OtherFocusReason);
}

void TranscriptPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), Theme::Radius::twelve, Theme::Radius::twelve);
    painter.fillPath(shape, Theme::surface);
}

} // namespace vido

#include "moc_TranscriptPanel.cpp"
