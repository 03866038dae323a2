#pragma once

#include <QComboBox>

namespace vido {

// A picker that shows its current entry shortened at the end to the room it
// gets, however narrow; the open list shows every entry whole.
class ElidedComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ElidedComboBox(QWidget* parent = nullptr);

    // The current entry as the closed picker shows it.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vido
