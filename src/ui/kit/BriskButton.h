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

    // A label longer than the room the layout gives breaks between words
    // onto more lines, and the button grows in height, instead of being cut.
    void setWordWrap(bool wrap);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return wordWrap_; }
    int heightForWidth(int width) const override;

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
    int iconWidth() const;
    // The label's lines within `textWidth`.
    QRect wrappedText(int textWidth) const;

    Kind kind_;
    bool reduceMotion_ = false;
    bool wordWrap_ = false;
    QVariantAnimation* pressAnimation_;
    QString symbol_;
    QColor symbolColor_;
    qint64 symbolIconKey_ = 0;
};

} // namespace vido
