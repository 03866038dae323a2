#include "audio/effects/EffectPresetNameSheet.h"

#include "audio/effects/core/EffectPresetList.h"
#include "ui/theme/Theme.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vido {

EffectPresetNameSheet::EffectPresetNameSheet(const QString& name, QWidget* parent)
    : QDialog(parent)
    , field_(new QLineEdit(name, this))
    , save_(new QPushButton(tr("Sichern"), this))
{
    setWindowModality(Qt::WindowModal);
    setWindowTitle(tr("Effektvorgabe"));
    setFixedWidth(int(Theme::Workshop::panelWidth));
    auto* column = new QVBoxLayout(this);
    const int sixteen = int(Theme::Space::sixteen);
    column->setContentsMargins(sixteen, sixteen, sixteen, sixteen);
    column->setSpacing(int(Theme::Space::ten));
    field_->setPlaceholderText(tr("Name der Effektvorgabe"));
    field_->setAccessibleName(tr("Name der Effektvorgabe"));
    column->addWidget(field_);
    auto* row = new QHBoxLayout;
    auto* cancel = new QPushButton(tr("Abbrechen"), this);
    cancel->setAutoDefault(false);
    row->addWidget(cancel);
    row->addStretch(1);
    save_->setDefault(true);
    row->addWidget(save_);
    column->addLayout(row);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save_, &QPushButton::clicked, this, &QDialog::accept);
    const auto enable = [this] { save_->setEnabled(EffectPresetList::canSave(field_->text())); };
    connect(field_, &QLineEdit::textChanged, this, enable);
    enable();
}

QString EffectPresetNameSheet::name() const { return field_->text(); }

} // namespace vido

#include "moc_EffectPresetNameSheet.cpp"
