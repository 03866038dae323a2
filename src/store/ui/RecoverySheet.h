#pragma once

#include "store/RecordingLibrary.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vido {

// The sheet that offers the interrupted takes for recovery, one at a time.
// It shows the library's recovery state; while a take is being recovered
// every button is off and the sheet cannot be dismissed.
class RecoverySheet : public QDialog {
    Q_OBJECT
public:
    static constexpr QSize fixedSize{620, 360};

    RecoverySheet(RecordingLibrary& library, std::function<void(const QString& take)> recover,
                  QWidget* parent = nullptr);

    void sync();
    QPushButton* recoverButton(const QString& take) const;
    QPushButton* closeButton() const { return close_; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Row {
        QString take;
        QWidget* widget;
        QWidget* progress;
        QPushButton* button;
    };

    RecordingLibrary& library_;
    std::function<void(const QString&)> recover_;
    QVBoxLayout* list_;
    QList<Row> rows_;
    QLabel* message_;
    QPushButton* close_;
};

} // namespace vido
