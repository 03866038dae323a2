#include "recording/ui/CustomWindowSizeDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vido {

namespace {

constexpr int fieldWidth = 85;

QLineEdit* sizeField(const QString& text, const QString& name)
{
    auto* field = new QLineEdit(text);
    field->setFixedWidth(fieldWidth);
    field->setAccessibleName(name);
    return field;
}

} // namespace

CustomWindowSizeDialog::CustomWindowSizeDialog(QWidget* parent)
    : QDialog(parent)
    , width_(sizeField(QStringLiteral("1280"), tr("Breite")))
    , height_(sizeField(QStringLiteral("720"), tr("Höhe")))
    , apply_(new QPushButton(tr("Übernehmen")))
    , cancel_(new QPushButton(tr("Abbrechen")))
{
    setWindowTitle(tr("Eigene Fenstergröße"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* message = new QLabel(tr("Eigene Fenstergröße"));
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);
    layout->addWidget(message);
    layout->addWidget(new QLabel(tr("Gib Breite und Höhe in Bildschirmpunkten ein.")));

    auto* fields = new QWidget;
    fields->setFixedSize(210, 26);
    auto* row = new QHBoxLayout(fields);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(width_);
    row->addWidget(new QLabel(QStringLiteral("×")), 0, Qt::AlignCenter);
    row->addWidget(height_);
    layout->addWidget(fields);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(apply_, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel_, QDialogButtonBox::RejectRole);
    apply_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    width_->setFocus();
}

CustomWindowSizeTexts CustomWindowSizeDialog::texts() const { return {width_->text(), height_->text()}; }

std::optional<CustomWindowSizeTexts> CustomWindowSizeQuestion::askCustomWindowSize()
{
    CustomWindowSizeDialog dialog;
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.texts();
}

} // namespace vido

#include "moc_CustomWindowSizeDialog.cpp"
