#include "guides/ui/GuideSplitDialog.h"

#include "ui/theme/Theme.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vido {

namespace {

QPlainTextEdit* textField(const QString& text, const QString& name, QWidget* parent)
{
    auto* field = new QPlainTextEdit(text, parent);
    field->setPlaceholderText(name);
    field->setAccessibleName(name);
    field->setTabChangesFocus(true);
    const int line = QFontMetrics(field->font()).lineSpacing();
    const int frame = 2 * (field->frameWidth() + int(field->document()->documentMargin()));
    field->setMinimumHeight(2 * line + frame);
    field->setMaximumHeight(6 * line + frame);
    return field;
}

} // namespace

GuideSplitDialog::GuideSplitDialog(const QString& first, const QString& second, QWidget* parent)
    : QDialog(parent)
    , first_(textField(first, tr("Erster Teil"), this))
    , second_(textField(second, tr("Zweiter Teil"), this))
    , split_(new QPushButton(tr("Teilen"), this))
{
    setWindowTitle(tr("Schritt teilen"));
    setFixedWidth(450);
    auto* heading = new QLabel(tr("Schritt teilen"), this);
    heading->setFont(Theme::TypeScale::headline.font());
    auto* cancel = new QPushButton(tr("Abbrechen"), this);
    cancel->setAutoDefault(false);
    split_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(split_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(heading);
    layout->addWidget(first_);
    layout->addWidget(second_);
    layout->addLayout(buttons);

    const auto check = [this] {
        split_->setEnabled(!first_->toPlainText().trimmed().isEmpty() && !second_->toPlainText().trimmed().isEmpty());
    };
    connect(first_, &QPlainTextEdit::textChanged, this, check);
    connect(second_, &QPlainTextEdit::textChanged, this, check);
    check();
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(split_, &QAbstractButton::clicked, this, [this] {
        emit splitConfirmed(first_->toPlainText(), second_->toPlainText());
        accept();
    });
}

} // namespace vido

#include "moc_GuideSplitDialog.cpp"
