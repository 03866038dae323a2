#pragma once

#include <QWidget>

#include <functional>

class QToolButton;
class QVariantAnimation;

namespace vido {

class MiddleElidedLabel;
class Teleprompter;

// The prompt's lines: Inter at `size` pixels.
QFont promptFont(double size);

// The prompt area: lines on black around the current one, which sits at
// the reading marker; mirrored on request. Painted.
class PromptArea : public QWidget {
    Q_OBJECT
public:
    PromptArea(Teleprompter& prompt, QWidget* parent = nullptr);

    // Where the current row's middle is now drawn (after its animation).
    double columnOffset() const { return offset_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void currentMaybeChanged(bool animate);

    Teleprompter& prompt_;
    int current_ = -1;
    double offset_ = 0;
    QVariantAnimation* slide_;
};

// The prompt window's content: the toolbar above the prompt area. Scroll
// and the arrow keys move the prompt by lines through `advance`.
class PromptScreen : public QWidget {
    Q_OBJECT
public:
    PromptScreen(Teleprompter& prompt, std::function<void()> hide, QWidget* parent = nullptr);

    QString statusText() const;
    PromptArea* area() const { return area_; }

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void sync();

    Teleprompter& prompt_;
    QToolButton* playPause_;
    MiddleElidedLabel* status_;
    PromptArea* area_;
    double displacement_ = 0;
};

} // namespace vido
