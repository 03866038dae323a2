#pragma once

#include <QWidget>
#include <functional>

class QAbstractButton;
class QLabel;

namespace vido {

// A label with the value in it ("Stärke neuer Zooms 1,65×") and a minus and
// a plus button that move the value by one step within the range. A value
// stored outside the range is shown as it is; a step starts from the nearer end.
class StepperRow : public QWidget {
    Q_OBJECT
public:
    StepperRow(const QString& label, std::function<QString(double)> valueText, QWidget* parent = nullptr);

    void setRange(double minimum, double maximum);
    void setStep(double step) { step_ = step; }
    void setValue(double value);
    double value() const { return value_; }
    QString text() const;
    QAbstractButton* decrementButton() const { return minus_; }
    QAbstractButton* incrementButton() const { return plus_; }

    // One step up (+1) or down (−1), reported.
    void stepBy(int steps);

signals:
    void valueEdited(double value);

private:
    void display(double value);

    QString label_;
    std::function<QString(double)> valueText_;
    double minimum_ = 0;
    double maximum_ = 1;
    double step_ = 0.1;
    double value_ = 0;
    QLabel* text_;
    QAbstractButton* minus_;
    QAbstractButton* plus_;
};

} // namespace vido
