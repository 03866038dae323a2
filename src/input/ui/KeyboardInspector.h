#pragma once

#include "editor/inspectors/settings/KeyboardStyleSettings.h"
#include "input/session/KeystrokeFacet.h"
#include "ui/kit/SyncScheduler.h"

#include <QWidget>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace vido {

class InspectorForm;
class InspectorTabs;

// Registers the keyboard tab and its settings; the tab lives here, above the
// inspector library.
void registerKeyboardTab(InspectorTabs& tabs);

// The keyboard tab: whether the recording has keyboard data, the keystroke
// overlay's style, hiding or deleting the keys of a range, and in "Mehr
// Optionen" typing zooms and typing passages offered as speed-ups.
class KeyboardInspector final : public QWidget {
    Q_OBJECT
public:
    explicit KeyboardInspector(KeystrokeFacet editor, QWidget* parent = nullptr);

    void sync();

    QLabel* statusLabel() const { return status_; }
    QWidget* styleBlock() const { return styleBlock_; }
    QLabel* timeoutLabel() const { return timeout_; }
    QLabel* rangeStartLabel() const { return rangeStartText_; }
    QAbstractButton* rangeStartButton() const { return setRangeStart_; }
    QAbstractButton* hideRangeButton() const { return hideRange_; }
    QAbstractButton* deleteRangeButton() const { return deleteRange_; }
    QAbstractButton* regenerateButton() const { return regenerate_; }
    QAbstractButton* reviewButton() const { return review_; }
    // The suggestion rows, "Alle übernehmen" last when there are two or more.
    QList<QAbstractButton*> suggestionButtons() const;
    QLabel* noSuggestionsLabel() const { return noSuggestions_; }

private:
    void syncSuggestions();
    // The range buttons: enabled while the playhead is away from the range start.
    void syncRange();

    KeystrokeFacet editor_;
    SyncScheduler scheduler_;
    std::shared_ptr<TypingPassageChoice> passages_ = std::make_shared<TypingPassageChoice>();
    bool showSuggestions_ = false;
    double rangeStart_ = 0;
    QLabel* status_;
    QWidget* styleBlock_;
    QList<InspectorForm*> forms_;
    QLabel* timeout_;
    QLabel* rangeStartText_;
    QAbstractButton* setRangeStart_;
    QAbstractButton* hideRange_;
    QAbstractButton* deleteRange_;
    QAbstractButton* regenerate_;
    QAbstractButton* review_;
    QWidget* suggestions_;
    QVBoxLayout* suggestionLayout_;
    QLabel* noSuggestions_;
};

} // namespace vido
