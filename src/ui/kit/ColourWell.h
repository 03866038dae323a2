#pragma once

#include "ui/kit/GestureReporter.h"

#include <QAbstractButton>
#include <QColor>
#include <QColorDialog>
#include <QPointer>
#include <optional>



namespace vido {

// The sRGB form of a picked colour with opacity dropped, in extended RGB only
// when it comes so (components outside 0…1 kept); none when a component is not
// a finite number.
std::optional<QColor> pickedColour(const QColor& picked);

// A colour swatch that opens the colour panel (ours, not the desktop's,
// without opacity). The time the panel is open is one gesture; an accepted
// pick is reported once.
class ColourWell : public QAbstractButton {
    Q_OBJECT
public:
    explicit ColourWell(const QString& title, QWidget* parent = nullptr);

    void setColour(const QColor& colour);
    QColor colour() const { return colour_; }
    void setGestureHandler(std::function<void(bool active)> handler) { gesture_.setHandler(std::move(handler)); }

    // The open panel, none while closed.
    QColorDialog* panel() const { return panel_; }
    void openPanel();
    // What the panel reports when accepted; the well's own colour again is no pick.
    void pick(const QColor& picked);

    QSize sizeHint() const override;

signals:
    void colourPicked(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
    QPointer<QColorDialog> panel_;
    GestureReporter gesture_;
};

} // namespace vido
