#pragma once

#include <QAbstractButton>
#include <QColor>

class QPainter;
class QVariantAnimation;

namespace vido {

// The application's button: a rounded fill by kind behind the label, dimmed
// and shrunk a little while pressed, at 0.4 opacity when disabled.
class BriskButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Kind { Primary, Secondary, Stop };

    explicit BriskButton(const QString& text = {}, Kind kind = Kind::Primary, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    // One of our symbols beside the text, drawn in the label's colour.
    void setSymbol(const QString& name);
    void setKind(Kind kind);

    // Keeps the pressed button at full size.
    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduce);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // What a state of the button looks like; `pressProgress` runs from 0
    // (released) to 1 (pressed) while the press animates.
    static double opacity(bool enabled, double pressProgress);
    static double scale(bool reduceMotion, double pressProgress);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void animatePress(bool pressed);
    // From the button's real state, so a release nobody was told of (a
    // button disabled while held under a signal blocker) still shows.
    double pressProgress() const;
    void paintLabel(QPainter& painter) const;

    Kind kind_;
    bool reduceMotion_ = false;
    QVariantAnimation* pressAnimation_;
    QString symbol_;
    QColor symbolColor_;
    qint64 symbolIconKey_ = 0;
};

} // namespace vido
