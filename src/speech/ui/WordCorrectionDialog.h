#pragma once

#include <QDialog>

class QLineEdit;

namespace vido {

class EditorTranscript;

// "Wort korrigieren": the text of the word being corrected, applied with
// "Übernehmen"; any other way of closing drops the correction.
class WordCorrectionDialog : public QDialog {
    Q_OBJECT
public:
    WordCorrectionDialog(EditorTranscript& transcript, QWidget* parent);

    QLineEdit* field() const { return field_; }

private:
    EditorTranscript& transcript_;
    QLineEdit* field_ = nullptr;
};

} // namespace vido
