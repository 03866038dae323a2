#pragma once

#include <QCheckBox>

namespace vido {

// A check box whose text is shortened at the end to the room it gets,
// however narrow; hovering shows the whole text.
class ElidedCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit ElidedCheckBox(const QString& text, QWidget* parent = nullptr);

    // The text as the box shows it.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vido
