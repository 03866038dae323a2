#pragma once

#include <QWidget>
#include <functional>

class QLabel;

namespace vido {

class DoubleSlider;

// A slider row: the title and the value text above a continuous slider,
// which the title names for assistive technology.
class SliderRow : public QWidget {
    Q_OBJECT
public:
    SliderRow(const QString& title, std::function<QString(double)> valueText, QWidget* parent = nullptr);

    DoubleSlider* slider() const { return slider_; }
    QString valueText() const;
    // Shows the value without reporting it.
    void setValue(double value);

signals:
    void valueEdited(double value);

private:
    QString text(double value) const;
    void showText(double value);

    std::function<QString(double)> valueText_;
    QLabel* value_;
    DoubleSlider* slider_;
};

// A slider row over a fraction, shown as a whole percentage ("28 %").
class EditorPercentSlider : public SliderRow {
    Q_OBJECT
public:
    explicit EditorPercentSlider(const QString& title, double minimum = 0, double maximum = 1,
                                 QWidget* parent = nullptr);
};

} // namespace vido
