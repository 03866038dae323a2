#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace vido {

// "Schritt teilen": the two texts of a split row, each needing more than white space.
class GuideSplitDialog : public QDialog {
    Q_OBJECT
public:
    GuideSplitDialog(const QString& first, const QString& second, QWidget* parent = nullptr);

    QPlainTextEdit* firstField() const { return first_; }
    QPlainTextEdit* secondField() const { return second_; }
    QPushButton* splitButton() const { return split_; }

signals:
    void splitConfirmed(const QString& first, const QString& second);

private:
    QPlainTextEdit* first_;
    QPlainTextEdit* second_;
    QPushButton* split_;
};

} // namespace vido
