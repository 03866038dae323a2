#include "speech/ui/WordCorrectionDialog.h"

#include "speech/transcript/EditorTranscript.h"
#include "ui/kit/BriskButton.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vido {

WordCorrectionDialog::WordCorrectionDialog(EditorTranscript& transcript, QWidget* parent)
    : QDialog(parent)
    , transcript_(transcript)
{
    setWindowTitle(tr("Wort korrigieren"));
    setWindowModality(Qt::WindowModal);
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    field_ = new QLineEdit(this);
    field_->setText(transcript_.correctionText());
    field_->setAccessibleName(tr("Text"));
    form->addRow(tr("Text"), field_);
    column->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new BriskButton(tr("Abbrechen"), BriskButton::Kind::Secondary, this);
    auto* apply = new BriskButton(tr("Übernehmen"), BriskButton::Kind::Primary, this);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    column->addLayout(buttons);
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(apply, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(field_, &QLineEdit::returnPressed, this, &QDialog::accept);
    // The word is one of the movie it was opened on.
    transcript_.session().onUrlChanged(this, [this] { reject(); });
    connect(this, &QDialog::finished, this, [this](int result) {
        if (result == QDialog::Accepted)
            transcript_.applyCorrection(field_->text());
        else
            transcript_.cancelCorrection();
        deleteLater();
    });
}

} // namespace vido

#include "moc_WordCorrectionDialog.cpp"
