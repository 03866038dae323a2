#include "editor/timeline/TimelineSuggestions.h"

#include "audio/session/AudioAnalysisFacet.h"
#include "base/Background.h"
#include "editor/inspectors/types/EditorTime.h"
#include "editor/session/EditorSession.h"
#include "input/session/KeystrokeFacet.h"
#include "model/PrivacySuggestions.h"
#include "privacy/session/PrivacyFacet.h"
#include "speech/session/TranscriptFacet.h"
#include "ui/kit/PopoverPlacement.h"
#include "ui/kit/Symbols.h"
#include "ui/theme/Theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vido {

namespace {

constexpr int popoverMaximumHeight = 420;
constexpr int contentWidth = 326;

QLabel* label(const QString& text, const Theme::FontToken& font, QWidget* parent)
{
    auto* made = new QLabel(text, parent);
    made->setFont(font.font());
    return made;
}

QString timeKey(const char* list, double start, double end)
{
    return QStringLiteral("%1 %2 %3").arg(QLatin1String(list)).arg(start, 0, 'g', 17).arg(end, 0, 'g', 17);
}

} // namespace

TimelineSuggestions::TimelineSuggestions(EditorSession& session, QWidget* parent)
    : BriskButton(QString(), Kind::Secondary, parent)
    , session_(session)
    , scheduler_(this, [this] { sync(); })
{
    for (auto signal : {&EditorSessionState::projectChanged, &EditorSessionState::urlChanged,
                        &EditorSessionState::durationChanged})
        connect(&session_, signal, this, [this] { scheduler_.schedule(); });
    AudioAnalysisFacet(session_).onAudioOverviewChanged(this, [this] { scheduler_.schedule(); });
    KeystrokeFacet(session_).onTypingLimitSpeechChanged(this, [this] { scheduler_.schedule(); });
    TranscriptFacet(session_).onFillerSuggestionsChanged(this, [this] { scheduler_.schedule(); });
    connect(this, &QAbstractButton::clicked, this, &TimelineSuggestions::showPopover);
    sync();
}

void TimelineSuggestions::sync()
{
    scheduler_.clear();
    const EditingProject& project = session_.project();
    const SuggestionLists::TaskKey key = SuggestionLists::taskKey(session_.url(), project, session_.effectiveOutPoint(),
                                                                  AudioAnalysisFacet(session_).audioOverview(),
                                                                  KeystrokeFacet(session_).typingLimitSpeech());
    if (key != typingKey_) {
        typingKey_ = key;
        startTyping();
    }
    const auto isCut = [this](const CutRange& range) { return SessionFacet(session_).isCut(range); };
    total_ = int(AudioAnalysisFacet(session_).silences().size() + SuggestionLists::openFillers(TranscriptFacet(session_).fillerSuggestions(), isCut).size()
                 + typing_.size()) + pendingPrivacySuggestionCount(project);
    setText(tr("Vorschläge prüfen · %1").arg(total_));
    if (popover_ && popover_->isVisible())
        syncPopover();
}

void TimelineSuggestions::startTyping()
{
    const quint64 generation = ++typingGeneration_;
    ++typingRuns_;
    QList<std::pair<double, double>> ranges;
    for (const MediaTimeRange& range : session_.exportRanges())
        ranges.append({range.start.seconds(), range.end().seconds()});
    SuggestionLists::TypingInputs inputs = SuggestionLists::typingInputs(
        session_.project(), AudioAnalysisFacet(session_).audioOverview(), KeystrokeFacet(session_).typingLimitSpeech(), ranges);
    inBackground([inputs = std::move(inputs)] { return SuggestionLists::typingPassages(inputs); },
        this, [this, generation](const QList<SpeedSection>& passages) {
            // A late result of an older key never overwrites a newer one.
            if (generation != typingGeneration_)
                return;
            shownGeneration_ = generation;
            typing_ = passages;
            sync();
        },
        BackgroundPriority::utility);
}

QFrame* TimelineSuggestions::popover()
{
    if (popover_)
        return popover_;
    popover_ = new QFrame(this, Qt::Popup | Qt::FramelessWindowHint);
    popover_->setObjectName(QStringLiteral("suggestionsPopover"));
    auto* outer = new QVBoxLayout(popover_);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(popover_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* inner = new QWidget;
    inner->setFixedWidth(contentWidth);
    content_ = new QVBoxLayout(inner);
    content_->setSpacing(int(Theme::Space::twelve));
    content_->setContentsMargins(int(Theme::Space::sixteen), int(Theme::Space::sixteen), int(Theme::Space::sixteen),
                                 int(Theme::Space::sixteen));
    content_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    scroll_->setWidget(inner);
    outer->addWidget(scroll_);

    title_ = label(tr("Vorschläge prüfen"), Theme::TypeScale::headline, inner);
    empty_ = label(tr("Keine offenen Vorschläge."), Theme::TypeScale::body, inner);
    QPalette palette = empty_->palette();
    palette.setColor(QPalette::WindowText, Theme::textTertiary);
    empty_->setPalette(palette);
    auto* privacy = new QPushButton(inner);
    connect(privacy, &QPushButton::clicked, this, [this] {
        popover_->hide();
        PrivacyFacet(session_).requestPrivacyReview();
    });
    privacy_ = privacy;
    headings_.insert(QStringLiteral("pauses"), label(tr("Pausen"), Theme::TypeScale::label, inner));
    headings_.insert(QStringLiteral("fillers"), label(tr("Füllwörter"), Theme::TypeScale::label, inner));
    headings_.insert(QStringLiteral("typing"), label(tr("Tipp-Passagen"), Theme::TypeScale::label, inner));
    return popover_;
}

void TimelineSuggestions::showPopover()
{
    QFrame* shown = popover();
    syncPopover();
    shown->adjustSize();
    shown->move(popoverOrigin(QRect(mapToGlobal(QPoint(0, 0)), size()), shown->size(), screen()->availableGeometry()));
    shown->show();
}

QWidget* TimelineSuggestions::row(const QString& key, const QString& time, const QString& action,
                                  std::function<void()> play, std::function<void()> act)
{
    if (QWidget* existing = rows_.value(key))
        return existing;
    auto* made = new QWidget(content_->parentWidget());
    auto* layout = new QHBoxLayout(made);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* playButton = new QToolButton(made);
    playButton->setText(time);
    playButton->setIcon(symbolIcon(QStringLiteral("play"), Theme::textPrimary));
    playButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    playButton->setAutoRaise(true);
    connect(playButton, &QToolButton::clicked, made, std::move(play));
    auto* actionButton = new QPushButton(action, made);
    // The row may go away with the edit its button makes.
    connect(actionButton, &QPushButton::clicked, this, std::move(act), Qt::QueuedConnection);
    layout->addWidget(playButton);
    layout->addStretch();
    layout->addWidget(actionButton);
    rows_.insert(key, made);
    return made;
}

void TimelineSuggestions::syncPopover()
{
    const EditingProject& project = session_.project();
    const int privacy = pendingPrivacySuggestionCount(project);
    const AudioAnalysisFacet analysis(session_);
    const QList<AudioOverview::Pause> pauses = analysis.silences();
    const auto isCut = [this](const CutRange& range) { return SessionFacet(session_).isCut(range); };
    const QList<FillerSuggestion> fillers = SuggestionLists::openFillers(TranscriptFacet(session_).fillerSuggestions(), isCut);

    QList<QWidget*> order{title_};
    if (total_ == 0)
        order.append(empty_);
    if (privacy > 0) {
        privacy_->setText(tr("Datenschutz prüfen (%1)").arg(privacy));
        order.append(privacy_);
    }
    QHash<QString, QWidget*> kept;
    const auto keep = [&](const QString& key, QWidget* made) {
        kept.insert(key, made);
        order.append(made);
    };
    if (!pauses.isEmpty())
        order.append(headings_.value(QStringLiteral("pauses")));
    for (const AudioOverview::Pause& pause : pauses) {
        const QString key = timeKey("pause", pause.start, pause.end);
        keep(key, row(key, formatEditorTime(pause.start), tr("Entfernen"),
                      [analysis, pause] { analysis.previewSilence(pause.start, pause.end); },
                      [analysis, pause] { analysis.removeSilence(pause.start, pause.end); }));
    }
    if (!fillers.isEmpty())
        order.append(headings_.value(QStringLiteral("fillers")));
    for (const FillerSuggestion& filler : fillers) {
        const SpeechSpan span = filler.span;
        const QString key = timeKey("filler", span.start, span.end);
        keep(key, row(key, formatEditorTime(span.start), tr("Entfernen"),
                      [this, span] { session_.previewRange(span.start, span.end); },
                      [this, filler] { TranscriptFacet(session_).removeFillers({filler}); }));
    }
    if (!typing_.isEmpty())
        order.append(headings_.value(QStringLiteral("typing")));
    for (const SpeedSection& passage : typing_) {
        const QString key = timeKey("typing", passage.start, passage.start);
        keep(key, row(key, formatEditorTime(passage.start), tr("Tempo anwenden"),
                      [this, start = passage.start] { session_.seek(start); },
                      [this, passage] { KeystrokeFacet(session_).applyTypingPassages({passage}); }));
    }
    for (auto gone = rows_.cbegin(); gone != rows_.cend(); ++gone)
        if (!kept.contains(gone.key()))
            gone.value()->deleteLater();
    rows_ = std::move(kept);

    while (content_->count() > 0)
        delete content_->takeAt(0);
    for (QWidget* child : content_->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setVisible(order.contains(child));
    for (QWidget* widget : order)
        content_->addWidget(widget);
    // As tall as the list up to the limit, then it scrolls beside the full content width.
    const int height = content_->sizeHint().height();
    const bool scrolls = height > popoverMaximumHeight;
    scroll_->setFixedSize(contentWidth + (scrolls ? scroll_->verticalScrollBar()->sizeHint().width() : 0),
                          std::min(height, popoverMaximumHeight));
    popover_->adjustSize();
}

} // namespace vido

#include "moc_TimelineSuggestions.cpp"
