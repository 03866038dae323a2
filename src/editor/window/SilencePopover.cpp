#include "editor/window/SilencePopover.h"

#include "audio/workshop/edits/RoomToneEdits.h"
#include "commands/ui/PlainKeyFilter.h"
#include "editor/window/TrimControlRules.h"
#include "ui/kit/BusyIndicator.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/WidgetColors.h"
#include "ui/theme/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vido {

namespace {

constexpr int rowHeight = 39;
constexpr int rowSpacing = 8;
constexpr int silencePopoverWidth = 390;
constexpr int silencePopoverPadding = 16;
constexpr int silencePopoverSpacing = 10;

} // namespace

SilenceList::SilenceList(QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("silenceList"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new QWidget;
    filled(content, Theme::background);
    setWidget(content);
    setWidgetResizable(false);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &SilenceList::placeRows);
}

void SilenceList::setSuggestions(const QList<Pause>& suggestions)
{
    suggestions_ = suggestions;
    setFixedHeight(TrimControlRules::silenceListHeight(suggestions.size()));
    widget()->resize(viewport()->width(), int(suggestions.size()) * rowHeight);
    placeRows();
}

void SilenceList::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    widget()->resize(viewport()->width(), int(suggestions_.size()) * rowHeight);
    placeRows();
}

void SilenceList::placeRows()
{
    const int top = verticalScrollBar()->value();
    first_ = std::max(0, top / rowHeight);
    const int visible = std::min<int>(int(suggestions_.size()) - first_, viewport()->height() / rowHeight + 2);
    while (rows_.size() < visible) {
        auto* widget = new QWidget(this->widget());
        auto* layout = new QHBoxLayout(widget);
        layout->setContentsMargins(0, 0, 0, rowSpacing);
        auto* play = new QPushButton(widget);
        play->setFlat(true);
        play->setIcon(symbolIcon(QStringLiteral("play.fill"), Theme::textPrimary));
        play->setFont(Theme::TypeScale::mono.font());
        play->setToolTip(tr("Vorschlag mit kurzem Vor- und Nachlauf abspielen"));
        layout->addWidget(play);
        layout->addStretch(1);
        auto* remove = new BriskButton(tr("Entfernen"), BriskButton::Kind::Secondary, widget);
        layout->addWidget(remove);
        const int slot = int(rows_.size());
        // Rows are reused for other pauses while scrolling: they act on the
        // pause they show at the time of the click.
        connect(play, &QPushButton::clicked, this, [this, slot] {
            const qsizetype index = first_ + slot;
            if (index < suggestions_.size())
                emit previewRequested(suggestions_[index].start, suggestions_[index].end);
        });
        connect(remove, &QAbstractButton::clicked, this, [this, slot] {
            const qsizetype index = first_ + slot;
            if (index < suggestions_.size())
                emit removeRequested(suggestions_[index].start, suggestions_[index].end);
        });
        rows_.append({widget, play});
    }
    for (int slot = 0; slot < rows_.size(); ++slot) {
        const Row& row = rows_[slot];
        const int index = first_ + slot;
        row.widget->setVisible(slot < visible);
        if (slot >= visible)
            continue;
        row.play->setText(TrimControlRules::rangeText(suggestions_[index].start, suggestions_[index].end));
        row.widget->setGeometry(0, index * rowHeight, widget()->width(), rowHeight);
    }
}

SilencePopover::SilencePopover(AudioAnalysisFacet session, QWidget* anchor)
    : EditorPopover(
          anchor, [session](bool shown) { session.setShowingSilence(shown); }, &PlainKeyFilter::offerToInstalled)
    , session_(session)
{
    setObjectName(QStringLiteral("silencePopover"));
    setFixedWidth(silencePopoverWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(silencePopoverPadding, silencePopoverPadding, silencePopoverPadding, silencePopoverPadding);
    column->setSpacing(silencePopoverSpacing);
    auto* headline = new QLabel(tr("Stille-Schnittvorschläge"));
    headline->setFont(Theme::TypeScale::headline.font());
    column->addWidget(headline);
    auto* status = new QHBoxLayout;
    status->setSpacing(silencePopoverSpacing);
    analysing_ = busyIndicator(QSize(32, 6));
    status->addWidget(analysing_);
    message_ = new QLabel;
    message_->setWordWrap(true);
    setTextColor(message_, Theme::textSecondary);
    status->addWidget(message_, 1);
    column->addLayout(status);
    hint_ = new QLabel(tr("Übernimm einzelne Vorschläge. An beiden Seiten bleibt etwas Pause erhalten."));
    hint_->setWordWrap(true);
    hint_->setFont(Theme::TypeScale::caption.font());
    setTextColor(hint_, Theme::textSecondary);
    column->addWidget(hint_);
    list_ = new SilenceList;
    column->addWidget(list_);
    fill_ = new QPushButton(tr("Pausen mit Raumton füllen"));
    fill_->setFlat(true);
    column->addWidget(fill_, 0, Qt::AlignLeft);

    connect(list_, &SilenceList::previewRequested, this,
            [this](double start, double end) { session_.previewSilence(start, end); });
    connect(list_, &SilenceList::removeRequested, this, [this](double start, double end) {
        session_.removeSilence(start, end);
        sync();
    });
    connect(fill_, &QPushButton::clicked, this, [this] { fillPausesWithRoomTone(session_); });
}

void SilencePopover::sync()
{
    const QList<AudioOverview::Pause> suggestions = session_.silences();
    using TrimControlRules::SilenceState;
    const SilenceState state =
        TrimControlRules::silenceState(session_.analyzingAudio(), session_.audioAnalysisError(), suggestions.size());
    const bool listing = state == SilenceState::suggestions;
    message_->setVisible(!listing);
    analysing_->setVisible(state == SilenceState::analysing);
    hint_->setVisible(listing);
    list_->setVisible(listing);
    fill_->setVisible(listing);
    switch (state) {
    case SilenceState::analysing:
        message_->setText(tr("Ton wird analysiert …"));
        break;
    case SilenceState::failed:
        message_->setText(*session_.audioAnalysisError());
        break;
    case SilenceState::none:
        message_->setText(tr("Keine längeren stillen Stellen im verbleibenden Schnitt gefunden."));
        break;
    case SilenceState::suggestions:
        break;
    }
    const QList<AudioOverview::Pause> listed = listing ? suggestions : QList<AudioOverview::Pause>();
    if (list_->suggestions() != listed)
        list_->setSuggestions(listed);
    adjustSize();
}

} // namespace vido

#include "moc_SilencePopover.cpp"
