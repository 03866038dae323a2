#pragma once

#include <QWidget>

namespace vido {

// A key combination as shown in menus and hints, verbatim on a light chip.
class ShortcutChip : public QWidget {
    Q_OBJECT
public:
    explicit ShortcutChip(const QString& keys = {}, QWidget* parent = nullptr);

    QString keys() const { return keys_; }
    void setKeys(const QString& keys);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString keys_;
};

} // namespace vido
