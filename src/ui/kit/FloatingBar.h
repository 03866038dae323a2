#pragma once

#include <QWidget>

class QHBoxLayout;

namespace vido {

// A floating bar: the content padded by 8 over a translucent raised fill,
// with a border outline and the theme's drop shadow. Add the content to contentLayout().
class FloatingBar : public QWidget {
    Q_OBJECT
public:
    explicit FloatingBar(QWidget* parent = nullptr);

    QHBoxLayout* contentLayout() const { return layout_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* layout_;
};

} // namespace vido
