#pragma once

#include <QWidget>

class QLineEdit;
class QAbstractButton;
class QScrollArea;
class QVBoxLayout;

namespace vido {

class EditorPopover;
class EditorTranscript;

// The filler suggestions of the session, one row each: a switch named by
// the text, "Anhören" and "Einzeln entfernen"; below them the ticked ones
// made quieter or removed together. "Wortlisten …" edits the language's lists.
class FillerReview : public QWidget {
    Q_OBJECT
public:
    explicit FillerReview(EditorTranscript& transcript, QWidget* panel, QWidget* parent = nullptr);

    EditorPopover* wordLists() const { return popover_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuildRows();
    void sync();
    void buildWordLists(QWidget* panel);

    EditorTranscript& transcript_;
    QWidget* progress_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QAbstractButton* soften_ = nullptr;
    QAbstractButton* remove_ = nullptr;
    EditorPopover* popover_ = nullptr;
    QLineEdit* pure_ = nullptr;
    QLineEdit* ambiguous_ = nullptr;
};

} // namespace vido
