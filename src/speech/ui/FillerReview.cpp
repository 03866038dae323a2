#include "speech/ui/FillerReview.h"

#include "commands/ui/PlainKeyFilter.h"
#include "speech/session/TranscriptFacet.h"
#include "speech/transcript/EditorTranscript.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/BusyIndicator.h"
#include "ui/kit/EditorIconButton.h"
#include "ui/kit/EditorPopover.h"
#include "ui/kit/MenuTitle.h"
#include "ui/theme/Theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vido {

namespace {

constexpr int wordListsWidth = 350;
constexpr double rowButtonSize = 26;

} // namespace

FillerReview::FillerReview(EditorTranscript& transcript, QWidget* panel, QWidget* parent)
    : QWidget(parent)
    , transcript_(transcript)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::eight));

    auto* top = new QHBoxLayout;
    auto* lists = new BriskButton(tr("Wortlisten …"), BriskButton::Kind::Secondary, this);
    auto* again = new BriskButton(tr("Neu prüfen"), BriskButton::Kind::Secondary, this);
    top->addWidget(lists);
    top->addStretch(1);
    top->addWidget(again);
    column->addLayout(top);

    progress_ = new QWidget(this);
    auto* progressRow = new QVBoxLayout(progress_);
    progressRow->setContentsMargins(0, 0, 0, 0);
    auto* progressTitle = new QLabel(tr("Tonspur wird geprüft …"), progress_);
    progressTitle->setFont(Theme::TypeScale::caption.font());
    progressRow->addWidget(progressTitle);
    progressRow->addWidget(busyIndicator(QSize(240, 6), progress_));
    column->addWidget(progress_);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget;
    rows_ = new QVBoxLayout(holder);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(int(Theme::Space::four));
    rows_->addStretch(1);
    scroll_->setWidget(holder);
    column->addWidget(scroll_, 1);

    soften_ = new BriskButton(tr("Ausgewählte leiser machen"), BriskButton::Kind::Secondary, this);
    remove_ = new BriskButton(tr("Ausgewählte entfernen"), BriskButton::Kind::Primary, this);
    column->addWidget(soften_);
    column->addWidget(remove_);

    buildWordLists(panel);

    connect(lists, &QAbstractButton::clicked, &transcript_, &EditorTranscript::openWordLists);
    connect(again, &QAbstractButton::clicked, &transcript_, &EditorTranscript::startFillerCheck);
    connect(soften_, &QAbstractButton::clicked, &transcript_, &EditorTranscript::softenTicked);
    connect(remove_, &QAbstractButton::clicked, &transcript_, &EditorTranscript::removeTicked);
    const TranscriptFacet session = transcript_.session();
    session.onFillerSuggestionsChanged(this, [this] { rebuildRows(); });
    session.onProjectChanged(this, [this] { rebuildRows(); });
    session.onAnalyzingFillersChanged(this, [this] { sync(); });
    connect(&transcript_, &EditorTranscript::changed, this, &FillerReview::rebuildRows);
    rebuildRows();
}

void FillerReview::buildWordLists(QWidget* panel)
{
    popover_ = new EditorPopover(
        panel,
        [this](bool shown) {
            if (!shown && transcript_.showingWordLists())
                transcript_.closeWordLists();
        },
        &PlainKeyFilter::offerToInstalled);
    popover_->setFixedWidth(wordListsWidth);
    auto* column = new QVBoxLayout(popover_);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);
    // Named on screen: a filled field no longer shows its placeholder.
    const auto field = [&](const QString& name) {
        auto* label = new QLabel(name, popover_);
        auto* edit = new QLineEdit(popover_);
        edit->setAccessibleName(name);
        label->setBuddy(edit);
        column->addWidget(label);
        column->addWidget(edit);
        return edit;
    };
    pure_ = field(tr("Reine Füllwörter, mit Komma trennen"));
    ambiguous_ = field(tr("Mehrdeutige Füllwörter, mit Komma trennen"));
    auto* save = new BriskButton(tr("Liste speichern"), BriskButton::Kind::Primary, popover_);
    column->addWidget(save);
    connect(save, &QAbstractButton::clicked, this,
            [this] { transcript_.saveWordLists(pure_->text(), ambiguous_->text()); });
}

void FillerReview::sync()
{
    progress_->setVisible(transcript_.session().analyzingFillers());
    const bool ticked = !transcript_.fillerSelection().isEmpty();
    soften_->setEnabled(ticked);
    remove_->setEnabled(ticked);
    const bool listsShown = transcript_.showingWordLists();
    if (listsShown && !popover_->isVisible()) {
        pure_->setText(transcript_.pureText());
        ambiguous_->setText(transcript_.ambiguousText());
    }
    popover_->follow(listsShown && isVisible());
}

void FillerReview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    rebuildRows();
}

void FillerReview::rebuildRows()
{
    // Hidden, the rows wait for the next showing.
    if (!isVisible())
        return;
    while (rows_->count() > 1) {
        // A row's own switch may be what asked for this rebuild.
        QLayoutItem* item = rows_->takeAt(0);
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    QWidget* holder = scroll_->widget();
    int at = 0;
    for (const FillerSuggestion& suggestion : transcript_.session().fillerSuggestions()) {
        auto* row = new QWidget(holder);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        const bool cut = transcript_.isCut(suggestion);
        // Verbatim: an ampersand is no shortcut mark here.
        auto* tick = new QCheckBox(menuTitle(suggestion.text), row);
        tick->setAccessibleName(suggestion.text);
        QFont font = tick->font();
        font.setStrikeOut(cut);
        tick->setFont(font);
        tick->setChecked(transcript_.isTicked(suggestion));
        tick->setEnabled(!cut);
        auto* listen = new EditorIconButton(tr("Anhören"), QStringLiteral("play.circle"), std::nullopt, rowButtonSize, row);
        auto* scissors =
            new EditorIconButton(tr("Einzeln entfernen"), QStringLiteral("scissors"), std::nullopt, rowButtonSize, row);
        scissors->setEnabled(!cut);
        line->addWidget(tick, 1);
        line->addWidget(listen);
        line->addWidget(scissors);
        connect(tick, &QCheckBox::toggled, this,
                [this, suggestion](bool on) { transcript_.setTicked(suggestion, on); });
        connect(listen, &QAbstractButton::clicked, this, [this, suggestion] { transcript_.listen(suggestion); });
        connect(scissors, &QAbstractButton::clicked, this,
                [this, suggestion] { transcript_.removeFiller(suggestion); });
        rows_->insertWidget(at++, row);
    }
    sync();
}

} // namespace vido

#include "moc_FillerReview.cpp"
