#pragma once

#include "recording/CustomWindowSize.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vido {

// The modal question "Eigene Fenstergröße": a width and a height field,
// prefilled with 1280 and 720, "Übernehmen" as the default button.
class CustomWindowSizeDialog final : public QDialog {
    Q_OBJECT
public:
    explicit CustomWindowSizeDialog(QWidget* parent = nullptr);

    QLineEdit* widthField() const { return width_; }
    QLineEdit* heightField() const { return height_; }
    QPushButton* applyButton() const { return apply_; }
    QPushButton* cancelButton() const { return cancel_; }

    CustomWindowSizeTexts texts() const;

private:
    QLineEdit* width_;
    QLineEdit* height_;
    QPushButton* apply_;
    QPushButton* cancel_;
};

// Asks with a new dialog each time.
class CustomWindowSizeQuestion final : public WindowSizeDialog {
public:
    std::optional<CustomWindowSizeTexts> askCustomWindowSize() override;
};

} // namespace vido
