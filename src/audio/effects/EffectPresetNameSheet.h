#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vido {

// The sheet that names a new preset or renames one: a field and
// "Abbrechen" / "Sichern", the latter the default and only enabled for a
// name that is not blank.
class EffectPresetNameSheet : public QDialog {
    Q_OBJECT
public:
    EffectPresetNameSheet(const QString& name, QWidget* parent);

    QString name() const;
    QLineEdit* field() const { return field_; }
    QPushButton* saveButton() const { return save_; }

private:
    QLineEdit* field_;
    QPushButton* save_;
};

} // namespace vido
