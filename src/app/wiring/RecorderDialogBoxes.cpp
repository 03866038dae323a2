#include "app/wiring/RecorderDialogBoxes.h"

#include "ui/kit/MessageBoxPresenter.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace vido {

bool RecorderDialogBoxes::confirm(const QString& message, const QString& informativeText, const QString& acceptButton,
                                  const QString& cancelButton)
{
    QMessageBox box(MessageBoxPresenter::sheetHost());
    box.setIcon(QMessageBox::Warning);
    box.setText(message);
    box.setInformativeText(informativeText);
    QPushButton* accept = box.addButton(acceptButton, QMessageBox::AcceptRole);
    box.addButton(cancelButton, QMessageBox::RejectRole);
    box.setDefaultButton(accept);
    box.exec();
    return box.clickedButton() == accept;
}

std::optional<QString> RecorderDialogBoxes::chooseFolder(const QString& current, const QString& prompt)
{
    QFileDialog panel(MessageBoxPresenter::sheetHost(), QString(), current);
    panel.setFileMode(QFileDialog::Directory);
    panel.setOption(QFileDialog::ShowDirsOnly);
    panel.setLabelText(QFileDialog::Accept, prompt);
    if (panel.exec() != QDialog::Accepted || panel.selectedFiles().isEmpty())
        return std::nullopt;
    return panel.selectedFiles().first();
}

} // namespace vido
