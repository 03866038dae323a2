#pragma once

#include "speech/transcript/EditorTranscript.h"
#include "ui/kit/EditorSegments.h"

#include <QFrame>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QAbstractButton;
class QStackedWidget;
class QToolButton;

namespace vido {

class FillerReview;
class ThemeSwitch;
class TranscriptWordList;

// "Transkript" at the left of the editor: language and track of the
// transcription, its progress, the words to read, search, select, correct
// and cut, and the filler review. Shown anew, it starts afresh.
class TranscriptPanel : public QFrame {
    Q_OBJECT
public:
    explicit TranscriptPanel(EditorTranscript& transcript, QWidget* parent = nullptr);
    ~TranscriptPanel() override;

    EditorTranscript& transcript() const { return transcript_; }
    QLineEdit* searchField() const { return search_; }
    TranscriptWordList* wordList() const { return list_; }
    FillerReview* fillerReview() const { return review_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildSection();
    QWidget* buildWordsPart();
    QWidget* buildBottomBar();
    void sync();
    void openCorrection();

    EditorTranscript& transcript_;
    QToolButton* sectionToggle_ = nullptr;
    QWidget* sectionBody_ = nullptr;
    QComboBox* language_ = nullptr;
    QComboBox* track_ = nullptr;
    ThemeSwitch* auto_ = nullptr;
    QAbstractButton* transcribe_ = nullptr;
    QWidget* progress_ = nullptr;
    QLabel* progressTitle_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* message_ = nullptr;
    QWidget* words_ = nullptr;
    EditorSegments* mode_ = nullptr;
    std::unique_ptr<EditorSegmentsOf<EditorTranscript::Mode>> modes_;
    QStackedWidget* pages_ = nullptr;
    QLineEdit* search_ = nullptr;
    TranscriptWordList* list_ = nullptr;
    FillerReview* review_ = nullptr;
    QAbstractButton* fillers_ = nullptr;
    QAbstractButton* volume_ = nullptr;
    QAbstractButton* cut_ = nullptr;
    bool shownBefore_ = false;
};

} // namespace vido
