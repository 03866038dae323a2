#pragma once

#include "editor/timeline/SuggestionLists.h"
#include "model/types/SpeedSection.h"
#include "ui/kit/BriskButton.h"
#include "ui/kit/SyncScheduler.h"

#include <QHash>
#include <optional>

class QFrame;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace vido {

class EditorSession;

// "Vorschläge prüfen · N" in the command row and its popover: pauses,
// filler words and typing passages to preview and apply, and the way into
// the privacy review. Typing passages are worked out again on the utility
// pool whenever what they depend on changes; only the newest result counts.
class TimelineSuggestions : public BriskButton {
    Q_OBJECT
public:
    explicit TimelineSuggestions(EditorSession& session, QWidget* parent = nullptr);

    int total() const { return total_; }
    const QList<SpeedSection>& typing() const { return typing_; }
    // The frameless popup under the button, made on first use.
    QFrame* popover();
    void showPopover();
    // How many typing computations were started.
    int typingRuns() const { return typingRuns_; }
    // Whether `typing` holds the result of the latest computation.
    bool typingUpToDate() const { return shownGeneration_ == typingGeneration_; }

private:
    void sync();
    void syncPopover();
    void startTyping();
    QWidget* row(const QString& key, const QString& time, const QString& action, std::function<void()> play,
                 std::function<void()> act);

    EditorSession& session_;
    SyncScheduler scheduler_;
    int total_ = 0;
    QList<SpeedSection> typing_;
    std::optional<SuggestionLists::TaskKey> typingKey_;
    quint64 typingGeneration_ = 0;
    quint64 shownGeneration_ = 0;
    int typingRuns_ = 0;

    QFrame* popover_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* content_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* empty_ = nullptr;
    QAbstractButton* privacy_ = nullptr;
    QHash<QString, QWidget*> headings_;
    // Rows by their item's identity, reused while the item stays listed.
    QHash<QString, QWidget*> rows_;
};

} // namespace vido
