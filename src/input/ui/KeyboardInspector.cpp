#include "input/ui/KeyboardInspector.h"

#include "audio/session/AudioAnalysisFacet.h"
#include "editor/inspectors/InspectorTabs.h"
#include "editor/inspectors/SessionForm.h"
#include "editor/inspectors/core/KeyboardInspectorRules.h"
#include "editor/inspectors/settings/KeyboardStyleSettings.h"
#include "editor/session/ZoomFacet.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/WidgetColors.h"
#include "ui/kit/WrappedLabel.h"
#include "ui/theme/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vido {

void registerKeyboardTab(InspectorTabs& tabs)
{
    tabs.add(
        Inspector::keyboard,
        [](SessionFacet session, const InspectorContext& context) -> QWidget* {
            return new KeyboardInspector(session, context.parent);
        },
        keyboardStyleSettings() + typingPassageSettings(std::make_shared<TypingPassageChoice>()));
}

KeyboardInspector::KeyboardInspector(KeystrokeFacet editor, QWidget* parent)
    : QWidget(parent)
    , editor_(editor)
    , scheduler_(this, [this] { sync(); })
{
    const QString statusSlot = QStringLiteral("status");
    const QString styleSlot = QStringLiteral("style");
    const QString typingZoomsSlot = QStringLiteral("typingZooms");
    const QString reviewSlot = QStringLiteral("review");
    passages_->changed = [this] { scheduler_.schedule(); };
    const QList<InspectorSetting> typingRows = typingPassageSettings(passages_);
    FormLayout typing = {formDivider(), formHeading(tr("Zoom beim Tippen")), formSlot(typingZoomsSlot), formDivider(),
                         formHeading(tr("Tipp-Passagen"))};
    for (FormItem& row : formRows(typingRows))
        typing.push_back(std::move(row));
    typing.push_back(formSlot(reviewSlot));
    InspectorForm* tab = sessionForm(
        editor_, typingRows,
        {formHeading(tr("Anzeige")), formSlot(statusSlot), formSlot(styleSlot),
         formMoreOptions(QStringLiteral("keyboard."), typing)},
        this);
    tab->setSpacing(9);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tab);
    layout->addStretch(1);

    status_ = new QLabel(this);
    status_->setWordWrap(true);
    setTextColor(status_, Theme::textSecondary);
    tab->slot(statusSlot)->addWidget(status_);

    styleBlock_ = new QWidget(this);
    auto* style = new QVBoxLayout(styleBlock_);
    style->setContentsMargins(0, 0, 0, 0);
    style->setSpacing(9);
    forms_.append(sessionForm(editor_, keyboardStyleSettings(), styleBlock_));
    style->addWidget(forms_.last());
    timeout_ = new QLabel(styleBlock_);
    timeout_->setFont(Theme::TypeScale::mono.font());
    style->addWidget(timeout_);

    auto* startRow = new QHBoxLayout;
    setRangeStart_ = new BriskButton(tr("Bereichsanfang setzen"), BriskButton::Kind::Secondary, styleBlock_);
    connect(setRangeStart_, &QAbstractButton::clicked, this, [this] {
        rangeStart_ = editor_.position();
        sync();
    });
    rangeStartText_ = new QLabel(styleBlock_);
    rangeStartText_->setFont(Theme::TypeScale::mono.font());
    startRow->addWidget(setRangeStart_);
    startRow->addWidget(rangeStartText_);
    startRow->addStretch(1);
    style->addLayout(startRow);
    auto* rangeRow = new QHBoxLayout;
    hideRange_ = new BriskButton(tr("Bereich ausblenden"), BriskButton::Kind::Secondary, styleBlock_);
    deleteRange_ = new BriskButton(tr("Bereich löschen"), BriskButton::Kind::Stop, styleBlock_);
    for (auto* button : { hideRange_, deleteRange_ }) {
        const bool deleting = button == deleteRange_;
        connect(button, &QAbstractButton::clicked, this, [this, deleting] {
            const double p = editor_.position();
            editor_.hideKeystrokes(std::min(rangeStart_, p), std::max(rangeStart_, p), deleting);
        });
        rangeRow->addWidget(button);
    }
    rangeRow->addStretch(1);
    style->addLayout(rangeRow);
    tab->slot(styleSlot)->addWidget(styleBlock_);

    QVBoxLayout* typingZooms = tab->slot(typingZoomsSlot);
    regenerate_ = new BriskButton(tr("Tipp-Zooms neu erzeugen"), BriskButton::Kind::Secondary, tab);
    connect(regenerate_, &QAbstractButton::clicked, this, [this] { ZoomFacet(editor_).regenerateKeyboardZooms(); });
    typingZooms->addWidget(regenerate_, 0, Qt::AlignLeft);
    typingZooms->addWidget(wrappedLabel(tr("Tipp-Zooms und Tipp-Passagen benötigen „Alle Tasten“."),
                                        Theme::TypeScale::caption, Theme::textSecondary, tab));
    forms_.append(tab);
    QVBoxLayout* reviewing = tab->slot(reviewSlot);
    review_ = new BriskButton(tr("Tipp-Passagen prüfen"), BriskButton::Kind::Secondary, tab);
    connect(review_, &QAbstractButton::clicked, this, [this] {
        showSuggestions_ = true;
        sync();
    });
    reviewing->addWidget(review_, 0, Qt::AlignLeft);
    suggestions_ = new QWidget(tab);
    suggestionLayout_ = new QVBoxLayout(suggestions_);
    suggestionLayout_->setContentsMargins(0, 0, 0, 0);
    noSuggestions_ = new QLabel(tr("Keine Tipp-Passagen gefunden."), suggestions_);
    setTextColor(noSuggestions_, Theme::textSecondary);
    suggestionLayout_->addWidget(noSuggestions_);
    reviewing->addWidget(suggestions_);

    // The playhead moves 60 times a second while playing: it reaches only the range buttons.
    editor_.onPositionChanged(this, [this] { syncRange(); });
    SessionFacet::onAnyChanged(editor_, this, [this] { scheduler_.schedule(); }, &KeystrokeFacet::onProjectChanged,
                               &KeystrokeFacet::onAudioTrackCountChanged, &KeystrokeFacet::onTypingLimitSpeechChanged,
                               &KeystrokeFacet::onDurationChanged);
    AudioAnalysisFacet(editor_).onAudioOverviewChanged(this, [this] { scheduler_.schedule(); });
    sync();
}

void KeyboardInspector::syncRange()
{
    const bool emptyRange = rangeStart_ == editor_.position();
    hideRange_->setEnabled(!emptyRange);
    deleteRange_->setEnabled(!emptyRange);
}

QList<QAbstractButton*> KeyboardInspector::suggestionButtons() const
{
    QList<QAbstractButton*> buttons;
    for (int i = 0; i < suggestionLayout_->count(); ++i)
        if (auto* button = qobject_cast<QAbstractButton*>(suggestionLayout_->itemAt(i)->widget()))
            buttons.append(button);
    return buttons;
}

void KeyboardInspector::sync()
{
    scheduler_.clear();
    const EditingProject& project = editor_.project();
    const std::optional<QString> status = KeyboardInspectorRules::statusLine(project);
    status_->setVisible(status.has_value());
    status_->setText(status.value_or(QString()));
    styleBlock_->setVisible(project.keyboardStyle.has_value());
    timeout_->setText(
        QLocale().toString(KeyboardInspectorRules::styleOrDefault(project).timeout, 'f', 1) + QStringLiteral(" s"));
    rangeStartText_->setText(QLocale().toString(rangeStart_, 'f', 2));
    syncRange();
    regenerate_->setEnabled(KeyboardInspectorRules::recordsAllKeys(project));
    review_->setEnabled(KeyboardInspectorRules::passagesReviewable(editor_));
    for (InspectorForm* form : forms_)
        form->sync();
    syncSuggestions();
}

void KeyboardInspector::syncSuggestions()
{
    suggestions_->setVisible(showSuggestions_);
    for (QAbstractButton* button : suggestionButtons())
        delete button;
    if (!showSuggestions_)
        return;
    const QList<SpeedSection> found = KeyboardInspectorRules::suggestions(editor_, passages_->threshold, passages_->rate);
    noSuggestions_->setVisible(found.isEmpty());
    for (const SpeedSection& section : found) {
        auto* row = new QPushButton(KeyboardInspectorRules::suggestionTitle(section), suggestions_);
        connect(row, &QAbstractButton::clicked, this, [this, section] { editor_.applyTypingPassages({ section }); });
        suggestionLayout_->addWidget(row);
    }
    if (found.size() >= 2) {
        auto* all = new BriskButton(tr("Alle übernehmen"), BriskButton::Kind::Secondary, suggestions_);
        connect(all, &QAbstractButton::clicked, this, [this, found] { editor_.applyTypingPassages(found); });
        suggestionLayout_->addWidget(all, 0, Qt::AlignLeft);
    }
}

} // namespace vido

#include "moc_KeyboardInspector.cpp"
